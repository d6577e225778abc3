// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real clock and its timers on Qt's event loop, and the manual clock of the tests.
#include "platform/time/Clock.h"

#include <QTimer>
#include <algorithm>
#include <chrono>

namespace tuvo::timing {
namespace {

std::int64_t monotonicNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class QtAlarm : public Clock::Alarm {
 public:
  explicit QtAlarm(std::function<void()> onFire) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onFire));
  }
  void start(int intervalMs) override { timer_.start(intervalMs); }
  void stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace

RealClock::RealClock() : startNs_(monotonicNs()) {}

std::int64_t RealClock::nowMs() const {
  return (monotonicNs() - startNs_) / 1000000;
}

std::unique_ptr<Clock::Alarm> RealClock::makeAlarm(std::function<void()> onFire) {
  return std::make_unique<QtAlarm>(std::move(onFire));
}

class ManualClock::ManualAlarm : public Clock::Alarm {
 public:
  ManualAlarm(ManualClock& clock, std::function<void()> onFire)
      : clock_(clock), onFire_(std::move(onFire)) {}
  ~ManualAlarm() override { clock_.disarm(this); }
  void start(int intervalMs) override {
    interval_ = intervalMs;
    clock_.arm(this, intervalMs);
  }
  void stop() override { clock_.disarm(this); }
  int interval() const { return interval_; }
  void fire() { onFire_(); }

 private:
  ManualClock& clock_;
  std::function<void()> onFire_;
  int interval_ = 0;
};

std::unique_ptr<Clock::Alarm> ManualClock::makeAlarm(std::function<void()> onFire) {
  return std::make_unique<ManualAlarm>(*this, std::move(onFire));
}

void ManualClock::arm(ManualAlarm* alarm, int intervalMs) {
  disarm(alarm);
  armed_.push_back(Entry{alarm, now_ + std::max(intervalMs, 0), nextOrder_++});
  // Nothing else is waiting to run while the clock stands: zero intervals run at once.
  if (intervalMs <= 0 && !advancing_) advance(0);
}

void ManualClock::disarm(ManualAlarm* alarm) {
  std::erase_if(armed_, [alarm](const Entry& entry) { return entry.alarm == alarm; });
}

void ManualClock::advance(std::int64_t ms) {
  const bool wasAdvancing = advancing_;
  advancing_ = true;
  const std::int64_t target = now_ + ms;
  for (;;) {
    auto next = std::min_element(armed_.begin(), armed_.end(), [](const Entry& a, const Entry& b) {
      return a.due != b.due ? a.due < b.due : a.armedOrder < b.armedOrder;
    });
    if (next == armed_.end() || next->due > target) break;
    now_ = next->due;
    ManualAlarm* alarm = next->alarm;
    // A repeating countdown starts again from its due time; the handler may stop or rearm it.
    next->due += std::max(alarm->interval(), 0);
    next->armedOrder = nextOrder_++;
    if (alarm->interval() == 0 && runWaiting_) {
      runWaiting_();
      // What ran may have stopped it.
      if (std::none_of(armed_.begin(), armed_.end(),
                       [alarm](const Entry& entry) { return entry.alarm == alarm; })) {
        continue;
      }
    }
    alarm->fire();
  }
  now_ = target;
  advancing_ = wasAdvancing;
}

}  // namespace tuvo::timing
