// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/sound/PulseLibrary.h"

#include "platform/libraries/LoadedLibrary.h"

namespace tuvo::audio {
namespace {

diagnostics::Result<PulseLibrary> loadPulseLibrary() {
  auto library = libraries::LoadedLibrary::load("libpulse.so.0");
  if (!library) return library.problem();
  PulseLibrary functions;
#define TUVO_PULSE_BIND(name) \
  if (auto bound = library->bind(#name, functions.name); !bound) return bound.problem();
  TUVO_PULSE_FUNCTIONS(TUVO_PULSE_BIND)
#undef TUVO_PULSE_BIND
  return functions;
}

}  // namespace

const diagnostics::Result<PulseLibrary>& pulseLibrary() {
  static const diagnostics::Result<PulseLibrary> library = loadPulseLibrary();
  return library;
}

}  // namespace tuvo::audio
