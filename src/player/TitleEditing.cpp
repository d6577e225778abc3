// The options dialog: opening and closing it, its pages, the title editor and the switch
// between title sets, and titles looked up for the disc.
#include "metadata/CdText.h"
#include "metadata/DiscIds.h"
#include "metadata/TitleLookup.h"
#include "platform/mci/DiscDrive.h"
#include "platform/text/Cp932.h"
#include "player/Player.h"

namespace player {

namespace mci = tuvo::mci;
using catalogue::twoDigits;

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
      if (!modes_.program) playTrack(line + 1);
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

// The chosen entry's text, ready to be typed over; the disc's title when nothing is chosen.
void Player::showEditText() {
  switch (chosen_.list) {
    case ChosenEntry::List::None:
      chosen_ = {ChosenEntry::List::Title, 0};
      titleText_ = title(0);
      break;
    case ChosenEntry::List::Track:
      titleText_ = title(chosen_.line + 1);
      break;
    case ChosenEntry::List::Title:
      titleText_ = title(0);
      break;
    case ChosenEntry::List::Artist:
      titleText_ = title(trackCount_ + 1);
      break;
  }
  tell(PlayerEvent::TitleEntryChosen);
}

void Player::storeTitleText(const std::string& text) {
  Batch batch(*this);
  if (lookedUpPending()) {
    // The looked-up titles are stored as a whole, the way an untitled disc's first title is.
    lookedUpSet_ = -1;
    titlesBefore_.clear();
    saveAllTitles();
    fillTrackList();
    return;
  }
  if (text.empty()) return;
  const bool wasUntitled = untitled();
  int entry = -1;
  std::string key;
  switch (chosen_.list) {
    case ChosenEntry::List::Track:
      entry = chosen_.line + 1;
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
  std::vector<tuvo::ini::Assignment> values{{discKey_, "Title", title(0)},
                                            {discKey_, "AR", title(trackCount_ + 1)}};
  for (int track = 1; track <= trackCount_; ++track) {
    values.push_back({discKey_, twoDigits(track), title(track)});
  }
  if (set == catalogue::kMainFile) {
    values.push_back({discKey_, "TM", timeTable_});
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
  titleLine_ = title(chosen_.list == ChosenEntry::List::Track ? chosen_.line + 1 : 0);
  showTitleSet();
  fillTrackList();
}

std::string Player::trackLine(int track) const {
  return twoDigits(track) + " [" + trackTime(track) + "] " + title(track);
}

bool Player::lookUpTitles(std::function<void(const metadata::LookupResult&)> onResult) {
  Batch batch(*this);
  auto* drive = dynamic_cast<mci::DiscDrive*>(&device_.driver());
  std::optional<mci::DiscSnapshot> disc = drive ? drive->snapshot() : std::nullopt;
  if (!disc || currentTrack_ == kNoTrack) return false;
  std::vector<metadata::DiscTitles> fromDisc = metadata::cdTextOf(*disc);
  metadata::DiscIds ids;
  metadata::discIdsOf(disc->layout, ids);
  lookup_ = std::make_unique<metadata::TitleLookup>(metadata::lookupSettings(
      [this](const std::string& key) { return catalogue_.readSetting(key); }));
  lookupHeld_ = true;
  lookup_->start(ids, fromDisc, [this, onResult](const metadata::LookupResult& result) {
    clock_.runEvent([&] {
      Batch done(*this);
      lookupHeld_ = false;
      onResult(result);
    });
  });
  return true;
}

void Player::fillLookedUpTitles(const std::vector<std::string>& entries) {
  Batch batch(*this);
  dropLookedUpTitles();
  const int set = titleSet_;
  catalogue::TitleSet& titles = entry_.titleSets[std::size_t(set)];
  titlesBefore_.clear();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    titlesBefore_.push_back(titles.entry(int(i)));
    // An entry the source does not know keeps what the set has.
    if (!entries[i].empty()) titles.setEntry(int(i), entries[i]);
  }
  lookedUpSet_ = set;
  fillTrackList();
  showEditText();
}

void Player::dropLookedUpTitles() {
  Batch batch(*this);
  if (lookup_) lookup_->cancel();
  if (!lookedUpPending()) return;
  catalogue::TitleSet& titles = entry_.titleSets[std::size_t(lookedUpSet_)];
  for (std::size_t i = 0; i < titlesBefore_.size(); ++i) titles.setEntry(int(i), titlesBefore_[i]);
  lookedUpSet_ = -1;
  titlesBefore_.clear();
  fillTrackList();
}

}  // namespace player
