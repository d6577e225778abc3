// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title editor: the chosen entry's text, "登録", the whole set stored at once, the switch
// between title sets.
#include "catalogue/TitleSetStore.h"
#include "platform/text/Cp932.h"
#include "player/Player.h"

namespace tuvo::player {

using catalogue::twoDigits;

// The chosen entry's text, ready to be typed over; the disc's title when nothing is chosen.
void Player::showEditText() {
  const ChosenEntry chosen = options_.chosen();
  switch (chosen.list) {
    case ChosenEntry::List::None:
      options_.choose({ChosenEntry::List::Title, 0});
      options_.type(title(0));
      break;
    case ChosenEntry::List::Track:
      options_.type(title(chosen.line + 1));
      break;
    case ChosenEntry::List::Title:
      options_.type(title(0));
      break;
    case ChosenEntry::List::Artist:
      options_.type(title(trackCount_ + 1));
      break;
  }
  tell(PlayerEvent::TitleEntryChosen);
}

void Player::storeTitleText(const std::string& text) {
  Batch batch(*this);
  // A store the catalogue refuses leaves the deck showing what is stored, not what was typed:
  // the set, the title line, the looked-up titles still pending and "New!" are put back; the
  // entry stays chosen and the editor keeps the typed text for another try; and the error goes
  // on to be shown.
  const catalogue::TitleSet setBefore = entry_.titleSets[std::size_t(titleSet_)];
  const std::string titleLineBefore = titleLine_;
  const bool newDiscBefore = newDisc_;
  const std::optional<PendingTitles> pendingBefore = options_.pending();
  try {
    storeTitle(text);
  } catch (...) {
    entry_.titleSets[std::size_t(titleSet_)] = setBefore;
    titleLine_ = titleLineBefore;
    newDisc_ = newDiscBefore;
    options_.restorePending(pendingBefore);
    throw;
  }
}

void Player::storeTitle(const std::string& text) {
  if (lookedUpPending()) {
    // The looked-up titles are stored as a whole, the way an untitled disc's first title is.
    options_.takePending();
    saveAllTitles();
    fillTrackList();
    return;
  }
  if (text.empty()) return;
  const bool wasUntitled = untitled();
  int entry = -1;
  std::string key;
  const ChosenEntry chosen = options_.chosen();
  switch (chosen.list) {
    case ChosenEntry::List::Track:
      entry = chosen.line + 1;
      key = twoDigits(entry);
      break;
    case ChosenEntry::List::Title:
      entry = 0;
      key = "Title";
      break;
    case ChosenEntry::List::Artist:
      entry = trackCount_ + 1;
      key = "AR";
      break;
    case ChosenEntry::List::None:
      break;
  }
  if (entry >= 0) {
    entry_.titleSets[std::size_t(titleSet_)].setEntry(entry, text);
    if (entry >= 1 && entry <= trackCount_) titleLine_ = text;
  }
  if (wasUntitled) {
    saveAllTitles();
  } else if (entry >= 0) {
    catalogue_.write(titleSet_, {{discKey_, key, text}});
  }
  fillTrackList();
}

// The whole title set in force goes into its file with one write; the time table and whatever
// else the action stores in the first file go with it when the set lives there too. A disc
// without a title takes its key as its title.
void Player::saveAllTitles(const std::vector<tuvo::ini::Assignment>& alsoInFirstFile) {
  const int set = titleSet_;
  catalogue::TitleSet& titles = entry_.titleSets[std::size_t(set)];
  if (untitled()) titles.title = discKey_;
  std::vector<tuvo::ini::Assignment> values = catalogue::titleSetValues(
      discKey_, titles, trackCount_, set == catalogue::kMainFile ? timeTable_ : std::string());
  if (set == catalogue::kMainFile) {
    values.insert(values.end(), alsoInFirstFile.begin(), alsoInFirstFile.end());
  }
  catalogue_.write(set, values);
  if (set == catalogue::kMainFile) {
    newDisc_ = false;
  } else if (!alsoInFirstFile.empty()) {
    catalogue_.write(catalogue::kMainFile, alsoInFirstFile);
  }
}

void Player::chooseTitleSet(int set) {
  Batch batch(*this);
  if (set == titleSet_) return;
  dropLookedUpTitles();
  titleSet_ = set;
  const ChosenEntry& chosen = options_.chosen();
  titleLine_ = title(chosen.list == ChosenEntry::List::Track ? chosen.line + 1 : 0);
  showTitleSet();
  fillTrackList();
}

std::string Player::trackLine(int track) const {
  return twoDigits(track) + " [" + trackTime(track) + "] " + title(track);
}

}  // namespace tuvo::player
