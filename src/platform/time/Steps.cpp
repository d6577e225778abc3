// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Steps: a zero-interval alarm, armed again after each step that says more is to come.
#include "platform/time/Steps.h"

namespace tuvo::timing {

Steps::Steps(Clock& clock)
    : alarm_(clock.makeAlarm([this, &clock] {
        clock.runEvent([this] {
          // Taken out first: a step that fails, or that runs other steps, ends these.
          std::function<bool()> step = std::move(step_);
          stop();
          if (step && step() && !step_) run(std::move(step));
        });
      })) {}

void Steps::run(std::function<bool()> step) {
  step_ = std::move(step);
  alarm_->start(0);
}

void Steps::stop() {
  step_ = nullptr;
  alarm_->stop();
}

}  // namespace tuvo::timing
