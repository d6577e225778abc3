// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drive's thread looks at the drive less often once a run of work has ended (the drive
// rests), and as often as before once a task or more work comes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "audio/drives/DriveThread.h"

namespace tuvo::audio {
namespace {

using namespace std::chrono_literals;

int looksDuring(const std::atomic<int>& looks, std::chrono::milliseconds span) {
  const int before = looks;
  std::this_thread::sleep_for(span);
  return looks - before;
}

TEST(DriveThreadTest, LooksComeSeldomWhileTheDriveRestsAndOftenAgainOnceItWorks) {
  auto looks = std::make_shared<std::atomic<int>>(0);
  // The work reads while a burst has reads left, 5 ms each, and ends the burst with a false.
  auto readsLeft = std::make_shared<std::atomic<int>>(0);
  auto bursts = std::make_shared<std::atomic<int>>(0);
  DriveThread thread(
      "test-drive", [looks] { ++*looks; }, DriveThread::LookEvery{10ms, 60s},
      [readsLeft, bursts] {
        if (*readsLeft == 0) return false;
        std::this_thread::sleep_for(5ms);
        if (--*readsLeft == 0) ++*bursts;
        return true;
      });
  thread.setLooking(true);
  EXPECT_GE(looksDuring(*looks, 300ms), 5) << "looks while nothing has been read yet";

  for (int burst = 1; burst <= 2; ++burst) {
    *readsLeft = 100;
    thread.nudge();
    EXPECT_GE(looksDuring(*looks, 200ms), 5) << "looks between the reads of burst " << burst;
    while (*bursts < burst) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(20ms);  // the look that may have been due as the burst ended
    EXPECT_LE(looksDuring(*looks, 300ms), 1) << "looks while the drive rests after burst " << burst;
  }

  thread.post([] {});  // an order
  EXPECT_GE(looksDuring(*looks, 300ms), 5) << "looks after an order";
}

}  // namespace
}  // namespace tuvo::audio
