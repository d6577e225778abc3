// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Time for timers and for anything that moves with time (a simulated drive's play position).
// The program runs on the real clock; tests run on a manual one that moves only when told.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tuvo::timing {

class Clock {
 public:
  // A repeating countdown owned by one timer.
  class Alarm {
   public:
    virtual ~Alarm() = default;
    // (Re)starts the countdown. Interval 0: after the events already waiting, and again each
    // time round until stopped.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
  };

  // Runs one event (a timer's tick) inside the program's error boundary, when one is set.
  using EventBoundary = std::function<void(const std::function<void()>&)>;

  virtual ~Clock() = default;
  virtual std::int64_t nowMs() const = 0;
  virtual std::unique_ptr<Alarm> makeAlarm(std::function<void()> onFire) = 0;

  void setEventBoundary(EventBoundary boundary) { boundary_ = std::move(boundary); }
  void runEvent(const std::function<void()>& event) const {
    if (boundary_) {
      boundary_(event);
    } else {
      event();
    }
  }

 private:
  EventBoundary boundary_;
};

// Qt's event loop and monotonic time.
class RealClock : public Clock {
 public:
  RealClock();
  std::int64_t nowMs() const override;
  std::unique_ptr<Alarm> makeAlarm(std::function<void()> onFire) override;

 private:
  std::int64_t startNs_;
};

// Moves only on advance(): every alarm that falls due fires in time order, on the caller's
// thread, with the clock standing at its due time. An alarm of interval 0 fires at once, and
// again and again without the clock moving, until it is stopped.
class ManualClock : public Clock {
 public:
  std::int64_t nowMs() const override { return now_; }
  std::unique_ptr<Alarm> makeAlarm(std::function<void()> onFire) override;
  void advance(std::int64_t ms);
  // What else waits to run (a test's window events), run before each zero-interval alarm
  // fires, as the real event loop runs what is queued before it comes back to such an alarm.
  void setWaitingEvents(std::function<void()> runWaiting) { runWaiting_ = std::move(runWaiting); }

 private:
  class ManualAlarm;
  struct Entry {
    ManualAlarm* alarm;
    std::int64_t due;
    std::uint64_t armedOrder;
  };
  void arm(ManualAlarm* alarm, int intervalMs);
  void disarm(ManualAlarm* alarm);

  std::int64_t now_ = 0;
  bool advancing_ = false;  // alarms are firing: one armed now fires after the one firing
  std::function<void()> runWaiting_;
  std::uint64_t nextOrder_ = 0;
  std::vector<Entry> armed_;
};

}  // namespace tuvo::timing
