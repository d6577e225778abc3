// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A timer: interval 0 is stopped, a positive interval runs it; setting the interval it
// already has does not restart its countdown. Each tick is one event, run inside the clock's event
// boundary.

#include <functional>
#include <memory>

#include "platform/time/Clock.h"

namespace tuvo::timing {

class Timer {
 public:
  explicit Timer(Clock& clock);
  int interval() const { return interval_; }
  void setInterval(int intervalMs);

  std::function<void()> onTimer;

 private:
  int interval_ = 0;
  std::unique_ptr<Clock::Alarm> alarm_;
};

}  // namespace tuvo::timing
