// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Play, pause, stop, previous and next, and the slider.
#include <algorithm>

#include "player/Player.h"

namespace tuvo::player {

// Every start of play asks the drive the length of the track it plays, then plays.
void Player::startPlay(const audio::TrackTime& from, int track) {
  showMode(PlayState::Playing);
  tellDriveWherePlayEnds();
  device_->playFrom(from);
  currentTrackLength_ = device_->trackLength(track);
  device_->play();
}

void Player::playTrack(int track) {
  setSelectedTrack(track);
  startPlay({track}, track);
}

void Player::pressPlay() {
  Batch batch(*this);
  if (currentTrack_ == kNoTrack) return;
  if (currentTrack_ == 0) setSelectedTrack(1);
  if (playState_ == PlayState::Paused) {
    // Goes on where it paused.
    showMode(PlayState::Playing);
    device_->play();
  } else {
    startPlay({selectedTrack_}, currentTrack_);
  }
}

void Player::pressPause() {
  Batch batch(*this);
  if (currentTrack_ == kNoTrack) return;
  // A second press resumes the paused drive; the mode text then says so.
  bool resumes = device_->mode() == audio::DriveMode::Paused;
  showMode(resumes ? PlayState::Playing : PlayState::Paused);
  device_->pause();
}

void Player::pressStop() {
  Batch batch(*this);
  stopPlay();
}

void Player::stopPlay() {
  if (currentTrack_ == kNoTrack) return;
  showMode(PlayState::Stopped);
  device_->stop();
  int track = 1;
  if (order_.modes().program) {
    order_.goToStep(1);
    std::vector<int> steps = programSteps();
    if (!steps.empty()) track = steps.front();
  }
  selectTrack(track);
}

// Previous and next; with the right button they jump to the mark of the track they reach.
void Player::step(int direction, bool markJump) {
  Batch batch(*this);
  if (currentTrack_ == kNoTrack) return;
  if (currentTrack_ == 0) {
    setSelectedTrack(1);
    return;
  }
  // A deck's back key pressed at the first track's start goes back once more, into the song
  // hidden before it; play runs on into the first track.
  if (direction < 0 && !markJump && hiddenTrackIsBehind()) {
    device_->playHiddenTrack();
    poll();
    return;
  }
  int track = nextTrack(direction);
  if (device_->mode() == audio::DriveMode::Playing) {
    if (markJump) {
      setSelectedTrack(track);
      jumpToMark();
    } else {
      playTrack(track);
    }
  } else {
    setSelectedTrack(track);
  }
}

// Whether Previous now reaches the hidden track: the first track plays in its first second, in
// the disc's own order (a program, shuffle and repeat all have another track before it).
bool Player::hiddenTrackIsBehind() {
  if (currentTrack_ != 1 || selectedTrack_ != 1 || order_.modes().program ||
      order_.modes().shuffle || order_.modes().repeatAll ||
      device_->mode() != audio::DriveMode::Playing || !device_->hasHiddenTrack())
    return false;
  const audio::TrackTime position = device_->position();
  return position.track == 1 && position.minutes == 0 && position.seconds == 0;
}

// Every other notice of a user move seeks; the end of the move seeks only when the notice
// before it did not, so each move ends where the user let go.
void Player::moveSlider(int position, bool endOfMove) {
  Batch batch(*this);
  setSliderPosition(position);
  if (playState_ != PlayState::Playing) return;
  if (skipNextSliderNotice_) {
    skipNextSliderNotice_ = false;
    return;
  }
  if (!endOfMove) skipNextSliderNotice_ = true;
  device_->playFrom({selectedTrack_, sliderPosition_ / 60, sliderPosition_ % 60});
  device_->play();
  tell(PlayerEvent::Seeked);
}

void Player::seekAsSliderEnd(int seconds) {
  Batch batch(*this);
  skipNextSliderNotice_ = false;
  moveSlider(seconds, true);
}

}  // namespace tuvo::player
