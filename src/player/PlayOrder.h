// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What plays next: the disc's order, the stored program's steps, or a draw from the tracks (or
// steps) shuffle has not played yet; and the five play modes that decide it.

#include <cstdint>
#include <random>
#include <vector>

#include "player/DeckState.h"

namespace tuvo::player {

class PlayOrder {
 public:
  explicit PlayOrder(std::uint32_t seed) : draw_(seed) {}

  Modes& modes() { return modes_; }
  const Modes& modes() const { return modes_; }
  // Whether play goes on elsewhere at the end of a track (the same track again, a drawn one,
  // the program's next), so the drive is to end play there.
  bool goesElsewhereAtTrackEnd() const {
    return modes_.repeatTrack || modes_.shuffle || modes_.program;
  }

  // The track after (direction +1) or before (-1) the selected one on a disc of trackCount
  // tracks, steps being the program's: a draw from the pool in shuffle, the next step in
  // program play, else the disc's order; REP_A goes round at the ends. A draw or a step moves
  // the program's current step.
  int next(int direction, int selectedTrack, int trackCount, const std::vector<int>& steps);

  // The pool holds what shuffle has not drawn yet: every track, or every step of the program
  // that the disc has room for.
  void refillShufflePool(int trackCount, std::size_t programSteps);
  void emptyShufflePool() { shufflePool_.clear(); }
  const std::vector<int>& shufflePool() const { return shufflePool_; }

  // The program's step played (1 on), and the one before it.
  int currentStep() const { return currentStep_; }
  int previousStep() const { return previousStep_; }
  void goToStep(int step) {
    previousStep_ = currentStep_;
    currentStep_ = step;
  }
  // Program play begins at its first step.
  void startProgram() { currentStep_ = previousStep_ = 1; }

 private:
  Modes modes_;
  std::vector<int> shufflePool_;
  int currentStep_ = 0;
  int previousStep_ = 0;
  std::mt19937 draw_;
};

}  // namespace tuvo::player
