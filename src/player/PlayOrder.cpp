// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The five play modes, what plays next (plain order, program, shuffle) and program play on the
// track buttons.
#include <algorithm>

#include "platform/text/Cp932.h"
#include "player/Player.h"

namespace tuvo::player {

int Player::nextTrack(int direction) {
  std::vector<int> steps = programSteps();
  int n = int(steps.size());
  if (modes_.shuffle) {
    if (shufflePool_.empty()) fillShufflePool();
    if (shufflePool_.empty()) return selectedTrack_;
    std::uniform_int_distribution<std::size_t> draw(0, shufflePool_.size() - 1);
    std::size_t index = draw(shuffle_);
    int v = shufflePool_[index];
    if (modes_.program && v >= 1 && v <= n) {
      previousStep_ = currentStep_;
      currentStep_ = v;
      v = steps[std::size_t(v - 1)];
    }
    shufflePool_.erase(shufflePool_.begin() + std::ptrdiff_t(index));
    return v;
  }
  if (modes_.program && n > 0) {
    previousStep_ = currentStep_;
    currentStep_ += direction;
    if (currentStep_ <= 0) currentStep_ = modes_.repeatAll ? n : 1;
    if (currentStep_ > n) currentStep_ = modes_.repeatAll ? 1 : n;
    return steps[std::size_t(currentStep_ - 1)];
  }
  int r = selectedTrack_ + direction;
  if (r <= 0) r = modes_.repeatAll ? trackCount_ : 1;
  if (r > trackCount_) r = modes_.repeatAll ? 1 : trackCount_;
  return r;
}

// The pool holds what shuffle has not played yet: every track, or every step of the program.
void Player::fillShufflePool() {
  int count = modes_.program ? std::min(int(programSteps().size()), trackCount_) : trackCount_;
  shufflePool_.clear();
  for (int v = 1; v <= count; ++v) shufflePool_.push_back(v);
}

// The mode switches work only with the power on and a disc loaded.
bool Player::switchesUsable() const {
  return powerOn_ && currentTrack_ != kNoTrack;
}

// A press turns its mode over; shuffle fills its pool afresh as it comes on.
bool Player::toggleMode(bool Modes::*mode) {
  if (!switchesUsable()) return false;
  modes_.*mode = !(modes_.*mode);
  tellDriveWherePlayEnds();
  return true;
}

// Where the deck goes on elsewhere at the end of a track (the same track again, a drawn one, the
// program's next), the drive ends play there, so nothing of the track after it is heard.
void Player::tellDriveWherePlayEnds() {
  device_->setPlayEndsWithTrack(modes_.repeatTrack || modes_.shuffle || modes_.program);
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
  if (toggleMode(&Modes::shuffle) && modes_.shuffle) fillShufflePool();
}

void Player::pressAutoPlay() {
  Batch batch(*this);
  toggleMode(&Modes::autoPlay);
}

void Player::pressProgram() {
  Batch batch(*this);
  if (!switchesUsable()) return;
  int first = 1;
  if (!modes_.program) {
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
  currentStep_ = 1;
  previousStep_ = 1;
  modes_.program = true;
  tellDriveWherePlayEnds();
  currentTrack_ = steps.front();
  if (modes_.shuffle) fillShufflePool();
}

void Player::programOff() {
  modes_.program = false;
  tellDriveWherePlayEnds();
  int buttons = std::min(trackCount_, kTrackButtons);
  for (int k = 1; k <= buttons; ++k) {
    trackButtons_[std::size_t(k)].light = TrackLight::Lit;
    trackButtons_[std::size_t(k)].number = k;
  }
  setTotal(trackCount_, trackTime(0));
}

}  // namespace tuvo::player
