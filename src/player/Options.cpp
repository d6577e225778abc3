// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog: opened from the panel, closed, its pages, the lists taking the focus and
// the lines chosen in them.
#include "metadata/TitleLookup.h"
#include "platform/text/Cp932.h"
#include "player/Player.h"

namespace tuvo::player {

void Player::pressOptions() {
  Batch batch(*this);
  if (currentTrack_ == 0) setSelectedTrack(1);
  if (currentTrack_ <= 0) return;
  if (!optionsShown_) openOptions();
  tell(PlayerEvent::OptionsRaised);
}

void Player::openOptions() {
  // Titles looked up for a disc that has gone since are forgotten, not put back.
  if (lookup_) lookup_->cancel();
  lookedUpSet_ = -1;
  titlesBefore_.clear();
  optionsShown_ = true;
  page_ = OptionsPage::Tracks;
  fillTrackList();
}

void Player::closeOptions() {
  Batch batch(*this);
  dropLookedUpTitles();
  optionsShown_ = false;
}

void Player::showOptionsPage(OptionsPage page) {
  Batch batch(*this);
  if (page_ == OptionsPage::Program) fillTrackList();
  page_ = page;
  switch (page) {
    case OptionsPage::Tracks:
      break;
    case OptionsPage::Titles:
      titleText_.clear();
      lookupHeld_ = false;
      showEditText();
      break;
    case OptionsPage::Program: {
      const bool stored = program_ != tuvo::text::absentMarker();
      int chosenTrackLine = chosen_.list == ChosenEntry::List::Track ? chosen_.line : -1;
      draft_.load(program_, stored, trackCount_, [this](int t) { return trackSeconds(t); });
      if (!stored) draft_.chooseOutside(chosenTrackLine);
      break;
    }
  }
}

void Player::enterEntryList() {
  Batch batch(*this);
  chosen_ = {};
  draft_.chooseOutside(-1);
}

void Player::chooseEntry(ChosenEntry entry) {
  Batch batch(*this);
  chosen_ = entry;
  if (page_ == OptionsPage::Titles) showEditText();
}

void Player::chooseTrackLine(int line) {
  Batch batch(*this);
  switch (page_) {
    case OptionsPage::Tracks:
      chosen_ = {ChosenEntry::List::Track, line};
      if (!order_.modes().program) playTrack(line + 1);
      break;
    case OptionsPage::Titles:
      chooseEntry({ChosenEntry::List::Track, line});
      break;
    case OptionsPage::Program:
      if (line < 0 || line >= int(draft_.outside().size())) return;
      // The line moves into the program.
      draft_.chooseOutside(line);
      draft_.takeIn(line, trackSeconds(draft_.outside()[std::size_t(line)]));
      break;
  }
}

}  // namespace tuvo::player
