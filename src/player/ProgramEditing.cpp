// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's program editor: steps move between the track list and the program;
// "登録" stores the program and restarts program play with it.
#include "platform/text/Cp932.h"
#include "player/Player.h"

namespace tuvo::player {

std::string Player::programDraftTime() const {
  int seconds = options_.draft().seconds();
  return catalogue::minutesAndSeconds(seconds / 60, seconds % 60);
}

void Player::chooseProgramStep(int line) {
  Batch batch(*this);
  options_.draft().chooseStep(line);
}

void Player::giveBackProgramStep() {
  Batch batch(*this);
  options_.draft().giveBackChosen([this](int track) { return trackSeconds(track); });
}

void Player::moveProgramStepUp() {
  Batch batch(*this);
  options_.draft().moveChosenUp();
}

void Player::moveProgramStepDown() {
  Batch batch(*this);
  options_.draft().moveChosenDown();
}

void Player::clearProgramDraft() {
  Batch batch(*this);
  options_.draft().clear(trackCount_);
  fillTrackList();
}

void Player::storeProgramDraft() {
  Batch batch(*this);
  std::string program = options_.draft().text();
  // No step with a track, only empty steps or none at all: no program.
  program_ = program.empty() ? tuvo::text::absentMarker() : program;
  tuvo::ini::Assignment programEntry{discKey_, "PR", program_};
  if (untitled()) {
    saveAllTitles({programEntry});
  } else {
    catalogue_.write(catalogue::kMainFile, {programEntry});
  }
  if (order_.modes().program) {
    pressProgram();
    if (program_ != tuvo::text::absentMarker()) pressProgram();
  }
}

}  // namespace tuvo::player
