// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/sound/PulseLibrary.h"

namespace tuvo::audio {
namespace {

diagnostics::Result<> bindAll(const libraries::LoadedLibrary& library, PulseLibrary& table) {
  // The same list declares the table's members, so a function added there is bound too.
  TUVO_PULSE_FUNCTIONS(TUVO_BIND_LOADED_FUNCTION)
  return {};
}

}  // namespace

const diagnostics::Result<PulseLibrary>& pulseLibrary() {
  // A failed load is kept as well: later calls return the same problem.
  static const auto library = libraries::loadFunctions<PulseLibrary>("libpulse.so.0", bindAll);
  return library;
}

}  // namespace tuvo::audio
