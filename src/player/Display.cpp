// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the panel shows: the selected track and what follows it, the time display, the title
// line and its messages, the track buttons and the title sets.
#include <algorithm>

#include "player/Player.h"

namespace tuvo::player {

using catalogue::twoDigits;

std::string Player::trackFigure() const {
  return twoDigits(selectedTrack_);
}

std::string Player::modeText() const {
  // The blank flag wins over the play state, so the text can be hidden without losing playState_;
  // showMode ends the blanking.
  if (modeTextBlank_) return "";
  switch (playState_) {
    case PlayState::Ready:
      return "Ready";
    case PlayState::Playing:
      return "Play";
    case PlayState::Paused:
      return "Pause";
    case PlayState::Stopped:
      return "Stop";
    case PlayState::Off:
    case PlayState::NoDisc:
      break;
  }
  return "OFF";
}

bool Player::modeTextBright() const {
  return playState_ == PlayState::Ready || playState_ == PlayState::Playing;
}

void Player::showMode(PlayState state) {
  playState_ = state;
  modeTextBlank_ = false;
}

// The text it overwrites is not kept: messageGone rebuilds the line from the current track.
void Player::showMessage(const std::string& text, TitleLineMessages::Kind kind) {
  titleLine_ = text;
  messages_.show(kind);
}

void Player::setTotal(int count, const std::string& time) {
  totalFigures_ = twoDigits(count) + "-" + time;
}

// The slider keeps its position within its range, as a track bar does.
void Player::setSliderMax(int seconds) {
  // A negative length becomes 0, because std::clamp in setSliderPosition needs an upper bound no
  // lower than 0. The position is then clamped again: at 200 with a new maximum of 180 it becomes
  // 180.
  sliderMax_ = std::max(seconds, 0);
  setSliderPosition(sliderPosition_);
}

void Player::setSliderPosition(int seconds) {
  sliderPosition_ = std::clamp(seconds, 0, sliderMax_);
}

void Player::setSelectedTrack(int track) {
  if (track == selectedTrack_) return;
  selectedTrack_ = track;
  selectionChanged();
}

// Selecting the same track again still runs selectionChanged, which setSelectedTrack would skip,
// so the time, title and lights are set afresh.
void Player::selectTrack(int track) {
  if (track == selectedTrack_) {
    selectionChanged();
  } else {
    setSelectedTrack(track);
  }
}

// The selected track becomes the current one: its time, its title, its button lit red.
void Player::selectionChanged() {
  if (currentTrack_ == kNoTrack) return;
  if (currentTrack_ == 0) currentTrack_ = 1;
  showStoppedTime();
  titleLine_ = title(selectedTrack_);
  showTitleSet();
  // In program mode the lights follow the steps of the program, otherwise the track numbers. The
  // old button is set to Lit before the new one to Current, so when both are the same button it
  // ends as Current. Going from track 20 to 21 leaves no button Current.
  int previous = order_.modes().program ? order_.previousStep() : currentTrack_;
  int current = order_.modes().program ? order_.currentStep() : selectedTrack_;
  if (previous >= 1 && previous <= kTrackButtons) {
    trackButtons_[std::size_t(previous)].light = TrackLight::Lit;
  }
  if (current >= 1 && current <= kTrackButtons) {
    trackButtons_[std::size_t(current)].light = TrackLight::Current;
  }
  // Updated only now, as the old value was needed above to find the button to put back to Lit.
  currentTrack_ = selectedTrack_;
  setSliderMax(trackSeconds(currentTrack_));
}

void Player::showStoppedTime() {
  shownSeconds_ = 0;
  if (showRemaining_) {
    timeSign_ = "-";
    timeFigures_ = trackTime(selectedTrack_);
  } else {
    timeSign_.clear();
    timeFigures_ = "00:00";
  }
}

void Player::showRunningTime(int minutes, int seconds, int remaining) {
  // Elapsed time is stored before minutes and seconds are overwritten for the remaining display:
  // 1, 5 with 130 remaining stores 65 but shows figures made from 2 and 10.
  shownSeconds_ = minutes * 60 + seconds;
  if (showRemaining_) {
    timeSign_ = "-";
    minutes = remaining / 60;
    seconds = remaining % 60;
  } else {
    timeSign_.clear();
  }
  timeFigures_ = catalogue::minutesAndSeconds(minutes, seconds);
}

void Player::toggleTimeDisplay() {
  Batch batch(*this);
  if (currentTrack_ <= 0) return;
  showRemaining_ = !showRemaining_;
  if (device_->mode() == audio::DriveMode::Stopped) {
    showStoppedTime();
  } else {
    poll();
  }
}

void Player::messageGone() {
  messages_.clear();
  if (currentTrack_ == kNoTrack) titleLine_ = "- no disc -";
  if (currentTrack_ == 0) {
    // A changed selection passes through selectionChanged, which makes track 1 current and shows
    // its title, before autoplay presses play.
    setSelectedTrack(1);
    if (order_.modes().autoPlay) pressPlay();
  } else if (currentTrack_ > 0) {
    titleLine_ = title(selectedTrack_);
  }
}

void Player::switchTitleSetFromPanel() {
  Batch batch(*this);
  if (!titleSetsSwitchable() || currentTrack_ == kNoTrack) return;
  chooseTitleSet(titleSet_ == 0 ? 1 : 0);
  titleLine_ = title(selectedTrack_);
}

void Player::hoverTrackButton(int k) {
  Batch batch(*this);
  const TrackButton& button = trackButtons_[std::size_t(k)];
  if (button.light == TrackLight::Dark) return;
  showMessage(title(button.number), TitleLineMessages::Kind::TrackTitle);
}

// A left press only marks the button; clickTrackButton starts play when it finds that mark. A
// right press on an unmarked button goes through the same click just to move the program to step
// k, then selects the track and jumps.
void Player::pressTrackButton(int k, bool rightButton) {
  Batch batch(*this);
  TrackButton& button = trackButtons_[std::size_t(k)];
  if (button.light == TrackLight::Dark) return;
  if (rightButton) {
    clickTrackButton(k);
    setSelectedTrack(trackButtons_[std::size_t(k)].number);
    jumpToMark();
  } else {
    button.light = TrackLight::Pressed;
  }
}

// Has to run before releaseTrackButton, which replaces the Pressed light this looks for.
void Player::clickTrackButton(int k) {
  Batch batch(*this);
  const TrackButton& button = trackButtons_[std::size_t(k)];
  if (button.light == TrackLight::Dark) return;
  if (order_.modes().program) order_.goToStep(k);
  if (button.light == TrackLight::Pressed) playTrack(button.number);
}

void Player::releaseTrackButton(int k) {
  Batch batch(*this);
  TrackButton& button = trackButtons_[std::size_t(k)];
  if (button.light == TrackLight::Dark) return;
  // In program mode k is compared as a step, since the number alone could not tell apart two steps
  // holding the same track.
  bool current =
      order_.modes().program ? k == order_.currentStep() : button.number == selectedTrack_;
  button.light = current ? TrackLight::Current : TrackLight::Lit;
}

}  // namespace tuvo::player
