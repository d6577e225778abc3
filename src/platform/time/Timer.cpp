// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Timers: an interval that runs them, each tick one event inside the clock's event boundary.
#include "platform/time/Timer.h"

namespace tuvo::timing {

Timer::Timer(Clock& clock)
    : alarm_(clock.makeAlarm([this, &clock] {
        clock.runEvent([this] {
          if (onTimer) onTimer();
        });
      })) {}

void Timer::setInterval(int intervalMs) {
  if (intervalMs < 0) intervalMs = 0;
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  if (interval_ == 0) {
    alarm_->stop();
  } else {
    alarm_->start(interval_);
  }
}

}  // namespace tuvo::timing
