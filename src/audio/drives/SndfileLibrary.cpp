// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/drives/SndfileLibrary.h"

#include "platform/libraries/LoadedLibrary.h"

namespace tuvo::audio {
namespace {

diagnostics::Result<SndfileLibrary> loadSndfileLibrary() {
  auto library = libraries::LoadedLibrary::load("libsndfile.so.1");
  if (!library) return library.problem();
  SndfileLibrary functions;
#define TUVO_SNDFILE_BIND(name) \
  if (auto bound = library->bind(#name, functions.name); !bound) return bound.problem();
  TUVO_SNDFILE_FUNCTIONS(TUVO_SNDFILE_BIND)
#undef TUVO_SNDFILE_BIND
  return functions;
}

}  // namespace

const diagnostics::Result<SndfileLibrary>& sndfileLibrary() {
  static const diagnostics::Result<SndfileLibrary> library = loadSndfileLibrary();
  return library;
}

}  // namespace tuvo::audio
