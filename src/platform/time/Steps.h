// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Work done a step at a time, each step one event of its own, run inside the clock's event
// boundary after the events already waiting: the windows paint between steps, and no step runs
// inside another event's handler.

#include <functional>
#include <memory>

#include "platform/time/Clock.h"

namespace tuvo::timing {

class Steps {
 public:
  explicit Steps(Clock& clock);
  // Runs step as one event after another until it returns false, or until stop(). Whatever
  // was running before is dropped.
  void run(std::function<bool()> step);
  void stop();
  bool running() const { return static_cast<bool>(step_); }

 private:
  std::function<bool()> step_;
  std::unique_ptr<Clock::Alarm> alarm_;
};

}  // namespace tuvo::timing
