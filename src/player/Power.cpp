// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Power, the drive's one-second poll, loading a disc and ejecting it.
#include <algorithm>

#include "catalogue/CatalogueRules.h"
#include "catalogue/CatalogueValues.h"
#include "platform/text/Cp932.h"
#include "player/Player.h"

namespace tuvo::player {

using catalogue::twoDigits;

void Player::pressPower() {
  Batch batch(*this);
  device_->close();  // on the way on the device is closed and nothing is sent
  if (powerOn_) {
    // Off. No Stop of its own: a disc still playing is adopted at the next power-on.
    powerOn_ = false;
    pollTimer_.setInterval(0);
    ejectUsable_ = false;
    clearPanel();
    return;
  }
  modeTextBlank_ = true;
  openProblem_.clear();
  try {
    device_->open();
  } catch (const audio::OpenFailed& failure) {
    titleLine_ = SJIS("ﾃﾞﾊﾞｲｽが開けません");
    openProblem_ = failure.problem();
    device_->close();
    return;
  }
  powerOn_ = true;
  playState_ = PlayState::NoDisc;
  device_->countByTrack();
  if (checkDisc()) {
    loadDisc();
  } else {
    ejectUsable_ = true;
    pollTimer_.setInterval(1000);
  }
}

// A disc of 1 to 99 tracks with audio on it is a disc (albums of one long track, and discs of
// 99 sound effects, are); a CD-ROM, with no audio track, is an empty drive.
bool Player::checkDisc() {
  trackCount_ = device_->trackCount();
  if (trackCount_ >= 1 && trackCount_ <= 99 && device_->hasAudioTrack()) return true;
  titleLine_ = "- no disc -";
  noDisc_ = true;
  return false;
}

void Player::loadDisc() {
  loading_ = true;
  noDisc_ = false;
  currentTrack_ = kNoTrack;
  showRemaining_ = false;
  titleSet_ = 0;
  discKey_ = catalogue::makeDiscKey(device_->discLength(), trackCount_);
  coverArt_ = findCoverArt();
  entry_ = catalogue_.readDiscEntry(discKey_, trackCount_);
  order_.emptyShufflePool();
  program_ = entry_.program;
  timeTable_ = entry_.timeTable;
  if (timeTable_ == tuvo::text::absentMarker()) {
    // The drive is asked in this order: the disc's length, then each track's.
    const audio::DiscTime discLength = device_->discLength();
    std::vector<audio::DiscTime> trackLengths;
    for (int track = 1; track <= trackCount_; ++track) {
      trackLengths.push_back(device_->trackLength(track));
    }
    timeTable_ = catalogue::makeTimeTable(discLength, trackLengths);
  }
  if (device_->mode() == audio::DriveMode::Playing) {
    // The drive plays already: adopt the playing track.
    for (int n = 1; n <= kTrackButtons; ++n) showTrackButton(n);
    currentTrack_ = device_->position().track;
    setSelectedTrack(currentTrack_);
    currentTrackLength_ = device_->trackLength(currentTrack_);
    showMode(PlayState::Playing);
    poll();
    finishLoading();
  } else {
    // The greeting: the lights come on one by one, each step an event of its own, so the
    // panel shows itself before each, and clicks and ticks in between meet a disc still
    // loading (no current track, the power switch resting).
    titleLine_ = "HELLO!";
    nextLitButton_ = 1;
    greeting_.run([this] { return lightNextTrackButton(); });
  }
}

// Track button n as a loaded disc shows it: lit for one of its tracks, blank beyond them.
void Player::showTrackButton(int n) {
  TrackButton& button = trackButtons_[std::size_t(n)];
  if (n > trackCount_) {
    button.number = 0;
  } else {
    button = {n, TrackLight::Lit, true};
  }
}

bool Player::lightNextTrackButton() {
  Batch batch(*this);
  if (nextLitButton_ <= std::min(trackCount_, kTrackButtons)) {
    tell(PlayerEvent::LightingNextTrack);
    showTrackButton(nextLitButton_++);
    return true;
  }
  for (int n = nextLitButton_; n <= kTrackButtons; ++n) showTrackButton(n);
  setSelectedTrack(trackCount_);
  timeFigures_ = trackTime(0);
  shownSeconds_ = 0;
  showMessage(untitled() ? "It's new CD!" : title(0), TitleLineMessages::Kind::DiscGreeting);
  currentTrack_ = 0;
  showMode(PlayState::Ready);
  finishLoading();
  return false;
}

void Player::finishLoading() {
  setTotal(trackCount_, trackTime(0));
  transportUsable_ = true;
  ejectUsable_ = true;
  pollTimer_.setInterval(1000);
  loading_ = false;
  if (untitled()) {
    newDisc_ = true;
    lookUpOnLoad();
  }
}

// Eject opens the tray, and with the tray open closes it, as a deck's open/close key does; the
// disc then loads at the next poll.
void Player::pressEject() {
  Batch batch(*this);
  if (!powerOn_) return;
  if (device_->trayOpen()) {
    device_->closeTray();
    return;
  }
  device_->stop();
  clearPanel();
  titleLine_ = "- no disc -";
  noDisc_ = true;
  device_->eject();
}

// The panel as it is without a disc.
void Player::clearPanel() {
  // A disc taken out while it is greeted is not greeted further.
  greeting_.stop();
  loading_ = false;
  showMode(powerOn_ ? PlayState::NoDisc : PlayState::Off);
  currentTrack_ = kNoTrack;
  transportUsable_ = false;
  for (int k = 1; k <= kTrackButtons; ++k)
    trackButtons_[std::size_t(k)] = {k, TrackLight::Dark, false};
  setSelectedTrack(0);
  timeFigures_ = "00:00";
  shownSeconds_ = 0;
  titleLine_.clear();
  newDisc_ = false;
  totalFigures_ = "00-00:00";
  order_.modes().repeatTrack = order_.modes().repeatAll = order_.modes().program =
      order_.modes().shuffle = false;
  titleSetShown_ = false;
  options_.close();
}

bool Player::poll() {
  bool changed = false;
  // The disc was taken out; a pending title message holds this back until it has gone.
  if (device_->mode() == audio::DriveMode::Open && !noDisc_) {
    if (messages_.holdsBackNoDisc()) return false;
    clearPanel();
    titleLine_ = "- no disc -";
    noDisc_ = true;
    changed = true;
  }
  // A disc was put in.
  if (noDisc_) {
    const std::string titleBefore = titleLine_;
    const int tracksBefore = trackCount_;
    if (checkDisc()) {
      titleLine_.clear();
      loadDisc();
      changed = true;
    } else {
      changed = changed || titleLine_ != titleBefore || trackCount_ != tracksBefore;
    }
  }
  // Only play, or the end of the last track after the drive has stopped, goes on.
  const audio::DriveMode mode = device_->mode();
  if (mode != audio::DriveMode::Playing && currentTrack_ != trackCount_) {
    // A drive that stopped by itself before the last track has run out of music: an enhanced
    // CD's data session follows its audio. That ends the disc's music as the last track would.
    if (mode != audio::DriveMode::Stopped || playState_ != PlayState::Playing) return changed;
    followTrackEnd(currentTrack_);
    return true;
  }
  const audio::TrackTime position = device_->position();
  // On the last track, a place in another track says nothing of it (a drive that has stopped
  // at the disc's end may report any place): nothing to show.
  if (currentTrack_ == trackCount_ && position.track != trackCount_) return changed;
  // The running time and the slider follow play (the slider not while a move of it by the user
  // is still to be noticed).
  const int remainingSeconds = currentTrackLength_.wholeSeconds() - position.wholeSeconds();
  if (!skipNextSliderNotice_) setSliderPosition(position.wholeSeconds());
  showRunningTime(position.minutes, position.seconds, remainingSeconds);
  // In the song hidden before the first track, the time counts down to the track's start.
  if (auto before = device_->secondsBeforeFirstTrack(); before && position.track == 1) {
    shownSeconds_ = 0;
    timeSign_ = "-";
    timeFigures_ = catalogue::minutesAndSeconds(*before / 60, *before % 60);
  }
  // Has the current track ended? Then what follows it.
  const bool ended = position.track != currentTrack_ ||
                     (remainingSeconds <= 0 && position.track == trackCount_) ||
                     position.track == 0 || position.track > trackCount_;
  if (!ended) return true;
  followTrackEnd(position.track);
  return true;
}

void Player::followTrackEnd(int posTrack) {
  if (order_.modes().repeatTrack) {
    playTrack(currentTrack_);
  } else if (order_.modes().shuffle) {
    playTrack(nextTrack(1));
  } else if (order_.modes().program) {
    int next = nextTrack(1);
    if (next == currentTrack_) {
      stopPlay();
    } else {
      playTrack(next);
    }
  } else if (posTrack == currentTrack_ || posTrack == 0 || posTrack > trackCount_) {
    // The last track has run out; a position outside the disc's tracks counts as that too.
    if (order_.modes().repeatAll) {
      playTrack(1);
    } else {
      stopPlay();
    }
  } else {
    // The drive has run on into the next track by itself: follow it, send nothing.
    setSelectedTrack(posTrack);
    currentTrackLength_ = device_->trackLength(posTrack);
  }
}

}  // namespace tuvo::player
