// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program being edited in the options dialog, before it is stored.
#include "player/ProgramDraft.h"

#include <algorithm>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueValues.h"

namespace tuvo::player {

void ProgramDraft::load(const std::string& program, bool stored, int trackCount,
                        const std::function<int(int)>& trackSeconds) {
  steps_.clear();
  seconds_ = 0;
  chosenStep_ = -1;
  outside_.clear();
  chosenOutside_ = -1;
  if (!stored) {
    for (int track = 1; track <= trackCount; ++track) outside_.push_back(track);
    return;
  }
  // A step keeps its place even when it names no track of the disc; each track is placed at
  // its first step only.
  std::size_t stepCount = program.size() / 2;
  steps_.assign(stepCount, 0);
  for (int track = 1; track <= trackCount; ++track) {
    std::size_t found = stepCount;
    for (std::size_t j = 0; j < stepCount && found == stepCount; ++j) {
      if (catalogue::programStepTrack(program, j) == track) found = j;
    }
    if (found < stepCount) {
      seconds_ += trackSeconds(track);
      steps_[found] = track;
    } else {
      outside_.push_back(track);
    }
  }
}

void ProgramDraft::clear(int trackCount) {
  steps_.clear();
  chosenStep_ = -1;
  outside_.clear();
  for (int track = 1; track <= trackCount; ++track) outside_.push_back(track);
  chosenOutside_ = -1;
  seconds_ = 0;
}

// Removing the chosen line of a list makes the line after it the chosen one, else the one
// before, as list boxes do.
void ProgramDraft::removeOutside(int line) {
  outside_.erase(outside_.begin() + line);
  if (chosenOutside_ > line) {
    --chosenOutside_;
  } else if (chosenOutside_ == line && line >= int(outside_.size())) {
    chosenOutside_ = int(outside_.size()) - 1;
  }
}

void ProgramDraft::addOutside(int track) {
  auto place = std::upper_bound(outside_.begin(), outside_.end(), track);
  int line = int(place - outside_.begin());
  outside_.insert(place, track);
  if (chosenOutside_ >= line) ++chosenOutside_;
}

void ProgramDraft::takeIn(int line, int seconds) {
  if (line < 0 || line >= int(outside_.size())) return;
  seconds_ += seconds;
  steps_.push_back(outside_[std::size_t(line)]);
  removeOutside(line);
  chosenStep_ = int(steps_.size()) - 1;
}

void ProgramDraft::giveBackChosen(const std::function<int(int)>& trackSeconds) {
  int line = chosenStep_;
  if (line < 0 || line >= int(steps_.size())) return;
  int track = steps_[std::size_t(line)];
  if (track != 0) {
    seconds_ -= trackSeconds(track);
    addOutside(track);
  }
  steps_.erase(steps_.begin() + line);
  chosenStep_ = int(steps_.size()) - 1;
}

void ProgramDraft::moveChosenUp() {
  int line = chosenStep_;
  if (line <= 0 || line >= int(steps_.size())) return;
  std::swap(steps_[std::size_t(line)], steps_[std::size_t(line - 1)]);
  chosenStep_ = line - 1;
}

void ProgramDraft::moveChosenDown() {
  int line = chosenStep_;
  if (line < 0 || line >= int(steps_.size()) - 1) return;
  std::swap(steps_[std::size_t(line)], steps_[std::size_t(line + 1)]);
  chosenStep_ = line + 1;
}

std::string ProgramDraft::text() const {
  std::string program;
  for (int track : steps_) {
    if (track != 0) program += catalogue::twoDigits(track);
  }
  return program;
}

}  // namespace tuvo::player
