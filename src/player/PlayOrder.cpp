// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The five play modes, what plays next (plain order, program, shuffle) and program play on the
// track buttons.
#include "player/PlayOrder.h"

#include <algorithm>

#include "platform/text/Cp932.h"
#include "player/Player.h"

namespace tuvo::player {

int PlayOrder::next(int direction, int selectedTrack, int trackCount,
                    const std::vector<int>& steps) {
  const int n = int(steps.size());
  if (modes_.shuffle) {
    if (shufflePool_.empty()) refillShufflePool(trackCount, steps.size());
    if (shufflePool_.empty()) return selectedTrack;
    std::uniform_int_distribution<std::size_t> pick(0, shufflePool_.size() - 1);
    const std::size_t index = pick(draw_);
    int drawn = shufflePool_[index];
    shufflePool_.erase(shufflePool_.begin() + std::ptrdiff_t(index));
    if (modes_.program && drawn >= 1 && drawn <= n) {
      goToStep(drawn);
      drawn = steps[std::size_t(drawn - 1)];
    }
    return drawn;
  }
  if (modes_.program && n > 0) {
    int step = currentStep_ + direction;
    if (step <= 0) step = modes_.repeatAll ? n : 1;
    if (step > n) step = modes_.repeatAll ? 1 : n;
    goToStep(step);
    return steps[std::size_t(step - 1)];
  }
  int track = selectedTrack + direction;
  if (track <= 0) track = modes_.repeatAll ? trackCount : 1;
  if (track > trackCount) track = modes_.repeatAll ? 1 : trackCount;
  return track;
}

void PlayOrder::refillShufflePool(int trackCount, std::size_t programSteps) {
  const int count = modes_.program ? std::min(int(programSteps), trackCount) : trackCount;
  shufflePool_.clear();
  for (int v = 1; v <= count; ++v) shufflePool_.push_back(v);
}

int Player::nextTrack(int direction) {
  return order_.next(direction, selectedTrack_, trackCount_, programSteps());
}

void Player::fillShufflePool() {
  order_.refillShufflePool(trackCount_, programSteps().size());
}

// The mode switches work only with the power on and a disc loaded.
bool Player::switchesUsable() const {
  return powerOn_ && currentTrack_ != kNoTrack;
}

// A press turns its mode over; shuffle fills its pool afresh as it comes on.
bool Player::toggleMode(bool Modes::*mode) {
  if (!switchesUsable()) return false;
  order_.modes().*mode = !(order_.modes().*mode);
  tellDriveWherePlayEnds();
  return true;
}

// Where the deck goes on elsewhere at the end of a track (the same track again, a drawn one, the
// program's next), the drive ends play there, so nothing of the track after it is heard.
void Player::tellDriveWherePlayEnds() {
  device_->setPlayEndsWithTrack(order_.goesElsewhereAtTrackEnd());
}

void Player::pressRepeatTrack() {
  Batch batch(*this);
  toggleMode(&Modes::repeatTrack);
}

void Player::pressRepeatAll() {
  Batch batch(*this);
  toggleMode(&Modes::repeatAll);
}

void Player::pressShuffle() {
  Batch batch(*this);
  if (toggleMode(&Modes::shuffle) && order_.modes().shuffle) fillShufflePool();
}

void Player::pressAutoPlay() {
  Batch batch(*this);
  toggleMode(&Modes::autoPlay);
}

void Player::pressProgram() {
  Batch batch(*this);
  if (!switchesUsable()) return;
  int first = 1;
  if (!order_.modes().program) {
    std::vector<int> steps = programSteps();
    if (steps.empty()) {
      showMessage(SJIS("ﾌﾟﾛｸﾞﾗﾑは未登録です"), TitleLineMessages::Kind::NoProgram);
      return;
    }
    programOn();
    first = steps.front();
  } else {
    programOff();
  }
  selectTrack(first);
  // Play starts, also from a pause: the mode text tells so.
  if (device_->mode() != audio::DriveMode::Stopped) startPlay({first}, first);
}

// The track buttons stand for the program's steps (up to twenty), the total for its time.
void Player::programOn() {
  std::vector<int> steps = programSteps();
  int buttons = std::min(trackCount_, kTrackButtons);
  for (int k = 1; k <= buttons; ++k) {
    trackButtons_[std::size_t(k)].light = TrackLight::Dark;
    trackButtons_[std::size_t(k)].number = 0;
  }
  int seconds = 0;
  for (std::size_t k = 1; k <= steps.size(); ++k) {
    int track = steps[k - 1];
    if (k <= std::size_t(kTrackButtons)) {
      trackButtons_[k].number = track;
      trackButtons_[k].light = TrackLight::Lit;
    }
    seconds += trackSeconds(track);
  }
  setTotal(int(steps.size()), catalogue::minutesAndSeconds(seconds / 60, seconds % 60));
  order_.startProgram();
  order_.modes().program = true;
  tellDriveWherePlayEnds();
  currentTrack_ = steps.front();
  if (order_.modes().shuffle) fillShufflePool();
}

void Player::programOff() {
  order_.modes().program = false;
  tellDriveWherePlayEnds();
  int buttons = std::min(trackCount_, kTrackButtons);
  for (int k = 1; k <= buttons; ++k) {
    trackButtons_[std::size_t(k)].light = TrackLight::Lit;
    trackButtons_[std::size_t(k)].number = k;
  }
  setTotal(trackCount_, trackTime(0));
}

}  // namespace tuvo::player
