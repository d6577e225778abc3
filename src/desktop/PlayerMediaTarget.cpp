// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player as the media controls see it: state, track, titles and positions in seconds.
#include "desktop/PlayerMediaTarget.h"

#include <algorithm>

#include "platform/files/FileUrl.h"
#include "platform/text/Cp932.h"

namespace tuvo::desktop {

namespace {

std::string storedTitle(const std::string& cp932) {
  if (cp932 == tuvo::text::absentMarker() || cp932.empty()) return {};
  return tuvo::text::toUtf8(cp932);
}

}  // namespace

PlayerMediaTarget::PlayerMediaTarget(player::Player& player, std::function<void()> raisePanel,
                                     std::function<void()> quitPlayer)
    : player_(player), raisePanel_(std::move(raisePanel)), quitPlayer_(std::move(quitPlayer)) {
  observation_ = player_.observe([this](player::PlayerEvent event) {
    if (event == player::PlayerEvent::Seeked && onSeeked) onSeeked();
    if (event == player::PlayerEvent::Changed && onChanged) onChanged();
  });
}

PlayerMediaTarget::~PlayerMediaTarget() {
  player_.stopObserving(observation_);
}

MediaTargetView PlayerMediaTarget::view() {
  MediaTargetView view;
  view.usable = player_.powerOn() && player_.discLoaded();
  if (!view.usable) return view;
  switch (player_.playState()) {
    case player::PlayState::Playing:
      view.playback = Playback::Playing;
      break;
    case player::PlayState::Paused:
      view.playback = Playback::Paused;
      break;
    default:
      view.playback = Playback::Stopped;
      break;
  }
  view.trackCount = player_.trackCount();
  // Ready, the panel shows the track count; Play would start track 1.
  view.track = player_.currentTrack() == 0
                   ? 1
                   : std::clamp(player_.selectedTrack(), 1, player_.trackCount());
  // One length per track, playing or not: the whole seconds the panel's time table shows.
  view.trackLengthUs = std::int64_t(player_.trackSeconds(view.track)) * 1000000;
  view.trackTitle = storedTitle(player_.title(view.track));
  view.album = storedTitle(player_.title(0));
  view.artist = storedTitle(player_.title(player_.trackCount() + 1));
  if (!player_.coverArt().empty()) view.artUrl = files::fileUrl(player_.coverArt());
  view.repeatTrack = player_.modes().repeatTrack;
  view.repeatAll = player_.modes().repeatAll;
  view.shuffle = player_.modes().shuffle;
  return view;
}

std::int64_t PlayerMediaTarget::positionUs() {
  return player_.position().microsecondsIntoTrack();
}

void PlayerMediaTarget::seekTo(std::int64_t positionUs) {
  // As a move of the slider that ends there: whole seconds, within the track.
  player_.seekAsSliderEnd(int(positionUs / 1000000));
}

void PlayerMediaTarget::setRepeat(bool track, bool all) {
  if (player_.modes().repeatTrack != track) player_.pressRepeatTrack();
  if (player_.modes().repeatAll != all) player_.pressRepeatAll();
}

void PlayerMediaTarget::setShuffle(bool on) {
  if (player_.modes().shuffle != on) player_.pressShuffle();
}

}  // namespace tuvo::desktop
