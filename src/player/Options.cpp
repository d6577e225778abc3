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
  if (!options_.shown()) openOptions();
  tell(PlayerEvent::OptionsRaised);
}

void Player::openOptions() {
  // Titles looked up for a disc that has gone since are forgotten, not put back.
  if (lookup_) lookup_->cancel();
  options_.open();
}

void Player::closeOptions() {
  Batch batch(*this);
  dropLookedUpTitles();
  options_.close();
}

void Player::showOptionsPage(OptionsPage page) {
  Batch batch(*this);
  options_.turnTo(page);
  switch (page) {
    case OptionsPage::Tracks:
      break;
    case OptionsPage::Titles:
      showEditText();
      break;
    case OptionsPage::Program: {
      const bool stored = program_ != tuvo::text::absentMarker();
      const ChosenEntry& chosen = options_.chosen();
      int chosenTrackLine = chosen.list == ChosenEntry::List::Track ? chosen.line : -1;
      options_.draft().load(program_, stored, trackCount_,
                            [this](int t) { return trackSeconds(t); });
      if (!stored) options_.draft().chooseOutside(chosenTrackLine);
      break;
    }
  }
}

void Player::enterEntryList() {
  Batch batch(*this);
  options_.forgetChoice();
  options_.draft().chooseOutside(-1);
}

void Player::chooseEntry(ChosenEntry entry) {
  Batch batch(*this);
  options_.choose(entry);
  if (options_.page() == OptionsPage::Titles) showEditText();
}

void Player::chooseTrackLine(int line) {
  Batch batch(*this);
  switch (options_.page()) {
    case OptionsPage::Tracks:
      options_.choose({ChosenEntry::List::Track, line});
      if (!order_.modes().program) playTrack(line + 1);
      break;
    case OptionsPage::Titles:
      chooseEntry({ChosenEntry::List::Track, line});
      break;
    case OptionsPage::Program:
      if (line < 0 || line >= int(options_.draft().outside().size())) return;
      // The line moves into the program.
      options_.draft().chooseOutside(line);
      options_.draft().takeIn(line, trackSeconds(options_.draft().outside()[std::size_t(line)]));
      break;
  }
}

}  // namespace tuvo::player
