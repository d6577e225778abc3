// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drive's thread looks at the drive less often once a run of work has ended (the drive
// rests), and as often as before once a task or more work comes. The thread runs on a clock
// the test moves, so every look is counted against the time the test set.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "audio/drives/DriveThread.h"

namespace tuvo::audio {
namespace {

using namespace std::chrono_literals;

// Moves only when told. A wait on it ends on a notify, or after a moment of real time so that
// the thread looks at the clock again: it never waits for a time this clock has not reached.
class ManualDriveClock : public DriveClock {
 public:
  TimePoint now() const override { return TimePoint(std::chrono::milliseconds(nowMs_.load())); }
  void waitUntil(threads::Lock& lock, std::condition_variable& changed, TimePoint) override {
    ++sleeps_;
    lock.waitUntil(changed, std::chrono::steady_clock::now() + 1ms);
  }
  void advance(std::chrono::milliseconds by) { nowMs_ += by.count(); }
  // Returns once the thread has gone to sleep with nothing left to do at the present time.
  void waitForIdleThread() const {
    const int before = sleeps_;
    while (sleeps_ < before + 2) std::this_thread::sleep_for(100us);
  }

 private:
  std::atomic<std::int64_t> nowMs_{1000};
  std::atomic<int> sleeps_{0};
};

TEST(DriveThreadTest, LooksComeSeldomWhileTheDriveRestsAndOftenAgainOnceItWorks) {
  auto clock = std::make_shared<ManualDriveClock>();
  auto looks = std::make_shared<std::atomic<int>>(0);
  // Each read takes 5 ms of the clock; the last read of a burst ends it with a false.
  auto readsLeft = std::make_shared<std::atomic<int>>(0);
  DriveThread thread(
      "test-drive", [looks] { ++*looks; }, DriveThread::LookEvery{10ms, 60s},
      [readsLeft, clock] {
        if (*readsLeft == 0) return false;
        clock->advance(5ms);
        --*readsLeft;
        return true;
      },
      clock);
  // Counts the looks over `span` of the clock, moved on a step at a time.
  auto looksDuring = [&](std::chrono::milliseconds span, std::chrono::milliseconds step = 1ms) {
    clock->waitForIdleThread();
    const int before = *looks;
    for (auto moved = 0ms; moved < span; moved += step) {
      clock->advance(step);
      clock->waitForIdleThread();
    }
    return *looks - before;
  };
  thread.setLooking(true);
  EXPECT_NEAR(looksDuring(300ms), 30, 1) << "looks while nothing has been read yet";

  for (int burst = 1; burst <= 2; ++burst) {
    const int before = *looks;
    *readsLeft = 100;  // 500 ms of reading
    thread.nudge();
    clock->waitForIdleThread();
    EXPECT_EQ(*readsLeft, 0);
    EXPECT_NEAR(*looks - before, 50, 1) << "looks between the reads of burst " << burst;
    EXPECT_LE(looksDuring(300ms), 1) << "looks while the drive rests after burst " << burst;
  }
  EXPECT_EQ(looksDuring(60s, 100ms), 1) << "the resting drive's look, once a minute";

  thread.post([] {});  // an order
  EXPECT_NEAR(looksDuring(300ms), 30, 1) << "looks after an order";
}

}  // namespace
}  // namespace tuvo::audio
