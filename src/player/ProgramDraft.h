// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program being composed in the options dialog: its steps (a track, or an empty step where
// a stored step named no track of the disc), the tracks not in it, its running time and the
// chosen lines of both lists.

#include <functional>
#include <string>
#include <vector>

namespace tuvo::player {

class ProgramDraft {
 public:
  // The stored program of a disc of trackCount tracks; trackSeconds gives a track's length.
  // Without a stored program every track is outside it.
  void load(const std::string& program, bool stored, int trackCount,
            const std::function<int(int)>& trackSeconds);
  void clear(int trackCount);

  // The track on line `line` of the tracks outside goes to the end of the program.
  void takeIn(int line, int seconds);
  // The chosen step goes back among the tracks outside; an empty step just goes.
  void giveBackChosen(const std::function<int(int)>& trackSeconds);
  void moveChosenUp();
  void moveChosenDown();
  void chooseStep(int line) { chosenStep_ = line; }
  void chooseOutside(int line) { chosenOutside_ = line; }

  const std::vector<int>& steps() const { return steps_; }      // 0 for an empty step
  const std::vector<int>& outside() const { return outside_; }  // ascending
  int chosenStep() const { return chosenStep_; }                // -1 for none
  int chosenOutside() const { return chosenOutside_; }
  int seconds() const { return seconds_; }
  // The program as stored: two digits a step with a track.
  std::string text() const;

 private:
  void removeOutside(int line);
  void addOutside(int track);

  std::vector<int> steps_;
  std::vector<int> outside_;
  int chosenStep_ = -1;
  int chosenOutside_ = -1;
  int seconds_ = 0;
};

}  // namespace tuvo::player
