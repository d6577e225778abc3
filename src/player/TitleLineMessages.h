// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The messages the title line shows for a while, each kind for a time of its own, before the
// line shows the disc again. A message shown while one of the same length is pending does not
// start the countdown again: the line goes back when the first one's time is up. While a message
// of exactly 1500 ms is pending (a track's title, "- MARKED -", a disc's greeting), a disc taken
// out is not yet shown as "- no disc -".

#include <functional>

#include "platform/time/Clock.h"
#include "platform/time/Timer.h"

namespace tuvo::player {

class TitleLineMessages {
 public:
  enum class Kind {
    TrackTitle,    // the title of the track button under the mouse
    Marked,        // "- MARKED -"
    DiscGreeting,  // the disc's title, or "It's new CD!", once it is loaded
    NoProgram,     // "ﾌﾟﾛｸﾞﾗﾑは未登録です"
    Version,       // "[Tuvo32 ver2.08]"
  };
  static constexpr int durationMs(Kind kind) {
    switch (kind) {
      case Kind::NoProgram:
        return 1536;
      case Kind::Version:
        return 1591;
      case Kind::TrackTitle:
      case Kind::Marked:
      case Kind::DiscGreeting:
        break;
    }
    return 1500;
  }

  explicit TitleLineMessages(timing::Clock& clock);

  // Runs, as an event of its own, when the pending message's time is up.
  std::function<void()> onTimeUp;

  void show(Kind kind);
  // No message is pending any more.
  void clear();
  // How long the pending message was given; 0 when none is pending.
  int pendingDurationMs() const { return timer_.interval(); }
  bool holdsBackNoDisc() const { return pendingDurationMs() == durationMs(Kind::TrackTitle); }

 private:
  timing::Timer timer_;
};

}  // namespace tuvo::player
