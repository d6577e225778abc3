// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/Timer.h"

namespace tuvo::timing {
namespace {

// Drives timers by a ManualClock, so no test waits in real time: advance moves the clock and runs
// the handlers that fall due before it returns.
TEST(Timer, IntervalZeroIsStoppedAndAPositiveOneRuns) {
  ManualClock clock;
  Timer timer(clock);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  clock.advance(5000);
  EXPECT_EQ(ticks, 0);
  timer.setInterval(1000);
  clock.advance(3500);
  EXPECT_EQ(ticks, 3);
  timer.setInterval(0);
  clock.advance(5000);
  EXPECT_EQ(ticks, 3);
}

TEST(Timer, SettingTheIntervalItHasDoesNotRestartTheCountdown) {
  ManualClock clock;
  Timer timer(clock);
  int ticks = 0;
  timer.onTimer = [&] { ++ticks; };
  timer.setInterval(1500);
  clock.advance(1000);
  // 1000 ms have passed and 500 remain. A restarted countdown would be due at 2500 and miss the
  // check at 1500.
  timer.setInterval(1500);
  clock.advance(500);
  EXPECT_EQ(ticks, 1);
  // Another interval starts a new countdown.
  clock.advance(1000);
  // The clock stands at 2500 and the old tick was due at 3000. The new interval moves it to 4036,
  // so the advance to 3500 passes the old time without a tick.
  timer.setInterval(1536);
  clock.advance(1000);
  EXPECT_EQ(ticks, 1);
  clock.advance(536);
  EXPECT_EQ(ticks, 2);
}

TEST(Timer, AHandlerThatStopsItsTimerMakesItOneShot) {
  ManualClock clock;
  Timer timer(clock);
  int ticks = 0;
  timer.onTimer = [&] {
    timer.setInterval(0);
    ++ticks;
  };
  timer.setInterval(1591);
  // Long enough for six ticks of 1591 ms, had the handler not stopped the timer from within.
  clock.advance(10000);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(timer.interval(), 0);
}

TEST(Timer, DueTimersFireInTimeOrderWithTheClockAtTheirDueTime) {
  ManualClock clock;
  Timer slow(clock), fast(clock);
  std::vector<std::string> fired;
  slow.onTimer = [&] { fired.push_back("slow@" + std::to_string(clock.nowMs())); };
  fast.onTimer = [&] { fired.push_back("fast@" + std::to_string(clock.nowMs())); };
  slow.setInterval(1000);
  fast.setInterval(600);
  clock.advance(2000);
  // The handlers read their own due times from the clock, not the 2000 it is heading for, and the
  // order follows those times rather than the order of creation.
  EXPECT_EQ(fired, (std::vector<std::string>{"fast@600", "slow@1000", "fast@1200", "fast@1800",
                                             "slow@2000"}));
  EXPECT_EQ(clock.nowMs(), 2000);
}

}  // namespace
}  // namespace tuvo::timing
