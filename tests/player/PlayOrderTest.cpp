// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What plays next, alone: the disc's order and the program's at their ends, with and without
// REP_A, and shuffle's draws, each track or step once before the pool fills again.
#include <gtest/gtest.h>

#include <set>

#include "player/PlayOrder.h"

namespace tuvo::player {
namespace {

TEST(PlayOrderTest, TheDiscsOrderAndTheProgramsGoRoundOnlyWithRepeatAll) {
  const std::vector<int> steps = {3, 5, 7};
  const struct {
    bool program, repeatAll;
    int from;  // the selected track, or the program's current step
    int direction;
    int track, step;
  } cases[] = {
      {false, false, 10, +1, 10, 0}, {false, true, 10, +1, 1, 0}, {false, false, 1, -1, 1, 0},
      {false, true, 1, -1, 10, 0},   {false, false, 4, +1, 5, 0}, {true, false, 3, +1, 7, 3},
      {true, true, 3, +1, 3, 1},     {true, false, 1, -1, 3, 1},  {true, true, 1, -1, 7, 3},
      {true, false, 1, +1, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program ? "program" : "disc") + " from " + std::to_string(c.from) +
                 (c.repeatAll ? " REP_A" : ""));
    PlayOrder order(1);
    order.modes().program = c.program;
    order.modes().repeatAll = c.repeatAll;
    if (c.program) {
      order.startProgram();
      order.goToStep(c.from);
    }
    EXPECT_EQ(order.next(c.direction, c.program ? 0 : c.from, 10, steps), c.track);
    if (c.program) {
      EXPECT_EQ(order.currentStep(), c.step);
      EXPECT_EQ(order.previousStep(), c.from);
    }
  }
}

TEST(PlayOrderTest, ShuffleDrawsEachOnceBeforeThePoolFillsAgain) {
  const std::vector<int> steps = {9, 2, 9, 4};
  const struct {
    bool program;
    std::multiset<int> drawn;  // a round of draws
  } cases[] = {
      {false, {1, 2, 3, 4, 5, 6}},
      {true, {9, 2, 9, 4}},  // every step, a track twice when it is two steps
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program ? "program" : "disc");
    PlayOrder order(7);
    order.modes().shuffle = true;
    order.modes().program = c.program;
    for (int round = 0; round < 3; ++round) {
      std::multiset<int> drawn;
      std::set<int> stepsDrawn;
      for (std::size_t i = 0; i < c.drawn.size(); ++i) {
        drawn.insert(order.next(+1, 1, 6, steps));
        if (c.program) stepsDrawn.insert(order.currentStep());
      }
      EXPECT_EQ(drawn, c.drawn) << "round " << round;
      EXPECT_TRUE(order.shufflePool().empty());
      if (c.program) {
        EXPECT_EQ(stepsDrawn, (std::set<int>{1, 2, 3, 4}));
      }
    }
  }
}

}  // namespace
}  // namespace tuvo::player
