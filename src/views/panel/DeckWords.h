// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words a screen reader hears of the panel's changing state, translated once when the panel
// is made: the panel is drawn every second, and a translation is looked up far more slowly than
// a name is put together.

#include <string>

#include "views/panel/DeckPanel.h"

namespace tuvo::views {

struct DeckPanel::SpokenWords {
  SpokenWords();
  std::string ready, playing, paused, stopped, off;      // the play state
  std::string currentTrack, pressed, lit, dark;          // a track button's light
  std::string switchOn, switchOff;                       // a switch
  std::string track, titleAfter, time, timeLeft, total;  // with %1 (and %2) to fill
};

}  // namespace tuvo::views
