// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Power, the drive's one-second poll, loading a disc and ejecting it.
#include "catalogue/CatalogueRules.h"
#include "catalogue/CatalogueValues.h"
#include "platform/text/Cp932.h"
#include "player/Player.h"

namespace tuvo::player {

using catalogue::twoDigits;

void Player::pressPower() {
  Batch batch(*this);
  device_.Close();  // on the way on the device is closed and nothing is sent
  if (powerOn_) {
    // Off. No Stop of its own: a disc still playing is adopted at the next power-on.
    powerOn_ = false;
    pollTimer_.setInterval(0);
    ejectUsable_ = false;
    clearPanel();
    return;
  }
  modeTextBlank_ = true;
  try {
    device_.Open();
  } catch (const audio::OpenFailed&) {
    titleLine_ = SJIS("ﾃﾞﾊﾞｲｽが開けません");
    device_.Close();
    return;
  }
  powerOn_ = true;
  playState_ = PlayState::NoDisc;
  device_.SetTimeFormat(audio::MCI_FORMAT_TMSF);
  if (checkDisc()) {
    loadDisc();
  } else {
    ejectUsable_ = true;
    pollTimer_.setInterval(1000);
  }
}

// A disc of 2 to 50 tracks is a disc; anything else is an empty drive.
bool Player::checkDisc() {
  trackCount_ = device_.StatusNumberOfTracks();
  if (trackCount_ >= 2 && trackCount_ <= 50) return true;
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
  discKey_ = catalogue::makeDiscKey(device_.StatusLength(), trackCount_);
  entry_ = catalogue_.readDiscEntry(discKey_, trackCount_);
  shufflePool_.clear();
  program_ = entry_.program;
  timeTable_ = entry_.timeTable;
  if (timeTable_ == tuvo::text::absentMarker()) {
    // The drive is asked in this order: the disc's length, then each track's.
    const std::uint32_t discLength = device_.StatusLength();
    std::vector<std::uint32_t> trackLengths;
    for (int track = 1; track <= trackCount_; ++track) {
      trackLengths.push_back(device_.StatusTrackLength(track));
    }
    timeTable_ = catalogue::makeTimeTable(discLength, trackLengths);
  }
  auto lightTrackButtons = [this](bool oneByOne) {
    for (int n = 1; n <= kTrackButtons; ++n) {
      TrackButton& button = trackButtons_[std::size_t(n)];
      if (n > trackCount_) {
        button.number = 0;
        continue;
      }
      // One by one, letting the panel show itself between buttons: a visible sweep.
      if (oneByOne) tell(PlayerEvent::LightingNextTrack);
      button = {n, TrackLight::Lit, true};
    }
  };
  if (device_.StatusMode() == audio::MCI_MODE_PLAY) {
    // The drive plays already: adopt the playing track.
    lightTrackButtons(false);
    currentTrack_ = audio::unpackTmsf(device_.StatusPosition()).track;
    setSelectedTrack(currentTrack_);
    currentTrackLength_ = device_.StatusTrackLength(currentTrack_);
    showMode(PlayState::Playing);
    poll();
  } else {
    titleLine_ = "HELLO!";
    lightTrackButtons(true);
    setSelectedTrack(trackCount_);
    timeFigures_ = trackTime(0);
    shownSeconds_ = 0;
    titleLine_ = untitled() ? "It's new CD!" : title(0);
    currentTrack_ = 0;
    showMode(PlayState::Ready);
    messageTimer_.setInterval(kTitleMessageMs);
  }
  setTotal(trackCount_, trackTime(0));
  if (untitled()) newDisc_ = true;
  transportUsable_ = true;
  ejectUsable_ = true;
  pollTimer_.setInterval(1000);
  loading_ = false;
}

void Player::pressEject() {
  Batch batch(*this);
  if (!powerOn_) return;
  device_.Stop();
  clearPanel();
  titleLine_ = "- no disc -";
  noDisc_ = true;
  device_.Eject();
}

// The panel as it is without a disc.
void Player::clearPanel() {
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
  modes_.repeatTrack = modes_.repeatAll = modes_.program = modes_.shuffle = false;
  titleSetShown_ = false;
  optionsShown_ = false;
}

bool Player::poll() {
  bool changed = false;
  // 1. The disc was taken out; a pending title message holds this back until it has gone.
  if (device_.StatusMode() == audio::MCI_MODE_OPEN && !noDisc_) {
    if (messageTimer_.interval() == kTitleMessageMs) return false;
    clearPanel();
    titleLine_ = "- no disc -";
    noDisc_ = true;
    changed = true;
  }
  // 2. A disc was put in.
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
  // 3. Only play, or the end of the last track after the drive has stopped, goes on.
  const int mode = device_.StatusMode();
  if (mode != audio::MCI_MODE_PLAY && currentTrack_ != trackCount_) {
    // A drive that stopped by itself before the last track has run out of music: an enhanced
    // CD's data session follows its audio. That ends the disc's music as the last track would.
    if (mode != audio::MCI_MODE_STOP || playState_ != PlayState::Playing) return changed;
    followTrackEnd(currentTrack_);
    return true;
  }
  // 4.
  const audio::Tmsf position = audio::unpackTmsf(device_.StatusPosition());
  int posTrack = position.track, posMin = position.minutes, posSec = position.seconds;
  // 5.
  if (currentTrack_ == trackCount_ && posTrack != trackCount_) return changed;
  // 6.
  const audio::Msf length = audio::unpackMsf(currentTrackLength_);
  int remaining = (length.minutes * 60 + length.seconds) - (posMin * 60 + posSec);
  // 7.
  if (!skipNextSliderNotice_) setSliderPosition(posMin * 60 + posSec);
  // 8.
  showRunningTime(posMin, posSec, remaining);
  // 9. Has the current track ended?
  bool ended = posTrack != currentTrack_ || (remaining <= 0 && posTrack == trackCount_) ||
               posTrack == 0 || posTrack > trackCount_;
  if (!ended) return true;
  // 10. What follows.
  followTrackEnd(posTrack);
  return true;
}

void Player::followTrackEnd(int posTrack) {
  if (modes_.repeatTrack) {
    playTrack(currentTrack_);
  } else if (modes_.shuffle) {
    playTrack(nextTrack(1));
  } else if (modes_.program) {
    int next = nextTrack(1);
    if (next == currentTrack_) {
      stopPlay();
    } else {
      playTrack(next);
    }
  } else if (posTrack == currentTrack_ || posTrack == 0 || posTrack > trackCount_) {
    // The last track has run out; a position outside the disc's tracks counts as that too.
    if (modes_.repeatAll) {
      playTrack(1);
    } else {
      stopPlay();
    }
  } else {
    // The drive has run on into the next track by itself: follow it, send nothing.
    setSelectedTrack(posTrack);
    currentTrackLength_ = device_.StatusTrackLength(posTrack);
  }
}

}  // namespace tuvo::player
