// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/TitleLineMessages.h"

namespace tuvo::player {

TitleLineMessages::TitleLineMessages(timing::Clock& clock) : timer_(clock) {
  timer_.onTimer = [this] {
    if (onTimeUp) onTimeUp();
  };
}

void TitleLineMessages::show(Kind kind) {
  // A timer given the interval it has keeps its countdown.
  timer_.setInterval(durationMs(kind));
}

void TitleLineMessages::clear() {
  timer_.setInterval(0);
}

}  // namespace tuvo::player
