// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One position mark per track: stored with the right button on stop, played from with the right
// button on play, on a track button, or on previous and next.
#include "catalogue/CatalogueValues.h"
#include "player/Player.h"

namespace tuvo::player {

using catalogue::twoDigits;

void Player::storeMark() {
  Batch batch(*this);
  if (currentTrack_ == kNoTrack || currentTrack_ == 0) return;
  showMessage("- MARKED -", TitleLineMessages::Kind::Marked);
  const int track = selectedTrack_;
  const std::string mark = catalogue::markOf(device_->position());
  if (track >= 1 && track <= trackCount_ && track <= int(entry_.marks.size())) {
    entry_.marks[std::size_t(track - 1)] = mark;
  }
  catalogue_.write(catalogue::kSubFile,
                   {{discKey_ + "x", twoDigits(track), mark + "000000000000000000"}});
}

void Player::jumpToMarkFromPlay() {
  Batch batch(*this);
  if (currentTrack_ != kNoTrack && currentTrack_ != 0) jumpToMark();
}

void Player::jumpToMark() {
  const int track = selectedTrack_;
  if (track < 1 || track > trackCount_ || track > int(entry_.marks.size())) return;
  const std::string& stored = entry_.marks[std::size_t(track - 1)];
  if (stored.empty()) return;
  startPlay(catalogue::markPosition(stored, track), track);
  tell(PlayerEvent::Seeked);
}

}  // namespace tuvo::player
