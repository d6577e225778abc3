// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title line's messages: each kind's time, the countdown a message of the same length does
// not start again, and which messages hold back the no-disc display.
#include <gtest/gtest.h>

#include "platform/time/Clock.h"
#include "player/TitleLineMessages.h"

namespace tuvo::player {
namespace {

using Kind = TitleLineMessages::Kind;

TEST(TitleLineMessagesTest, EachKindHasItsTimeAndOnlyTheShortestHoldsBackTheNoDiscDisplay) {
  const struct {
    Kind kind;
    int durationMs;
    bool holdsBackNoDisc;
  } cases[] = {
      {Kind::TrackTitle, 1500, true},   {Kind::Marked, 1500, true},
      {Kind::DiscGreeting, 1500, true}, {Kind::NoProgram, 1536, false},
      {Kind::Version, 1591, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.durationMs);
    timing::ManualClock clock;
    TitleLineMessages messages(clock);
    int timesUp = 0;
    messages.onTimeUp = [&] {
      ++timesUp;
      messages.clear();
    };
    messages.show(c.kind);
    EXPECT_EQ(messages.pendingDurationMs(), c.durationMs);
    EXPECT_EQ(messages.holdsBackNoDisc(), c.holdsBackNoDisc);
    clock.advance(c.durationMs - 1);
    EXPECT_EQ(timesUp, 0);
    clock.advance(1);
    EXPECT_EQ(timesUp, 1);
    EXPECT_EQ(messages.pendingDurationMs(), 0);
    EXPECT_FALSE(messages.holdsBackNoDisc());
  }
}

// A message of the same length goes on with the countdown already running; one of another
// length starts its own.
TEST(TitleLineMessagesTest, AMessageOfTheSameLengthDoesNotStartTheCountdownAgain) {
  const struct {
    Kind first, second;
    int timeUpAtMs;  // shown at 0 and at 1000
  } cases[] = {
      {Kind::Marked, Kind::TrackTitle, 1500},
      {Kind::Version, Kind::TrackTitle, 2500},
      {Kind::TrackTitle, Kind::NoProgram, 2536},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeUpAtMs);
    timing::ManualClock clock;
    TitleLineMessages messages(clock);
    int timeUpAt = -1;
    messages.onTimeUp = [&] {
      if (timeUpAt < 0) timeUpAt = int(clock.nowMs());
      messages.clear();
    };
    messages.show(c.first);
    clock.advance(1000);
    messages.show(c.second);
    clock.advance(3000);
    EXPECT_EQ(timeUpAt, c.timeUpAtMs);
  }
}

}  // namespace
}  // namespace tuvo::player
