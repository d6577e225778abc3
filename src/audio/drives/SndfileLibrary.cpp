// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/drives/SndfileLibrary.h"

namespace tuvo::audio {
namespace {

// The list macro expands to one binding per listed function, so a function added there is bound
// here too.
diagnostics::Result<> bindAll(const libraries::LoadedLibrary& library, SndfileLibrary& table) {
  TUVO_SNDFILE_FUNCTIONS(TUVO_BIND_LOADED_FUNCTION)
  return {};
}

}  // namespace

const diagnostics::Result<SndfileLibrary>& sndfileLibrary() {
  // A failed load is kept as well: later calls return the same problem without retrying.
  static const auto library = libraries::loadFunctions<SndfileLibrary>("libsndfile.so.1", bindAll);
  return library;
}

}  // namespace tuvo::audio
