// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The titles found for the loaded disc, as the title editor offers them.
#include "player/LookedUpTitles.h"

#include "audio/DiscDrive.h"
#include "metadata/CdText.h"
#include "metadata/CoverArt.h"
#include "metadata/Cp932Fit.h"
#include "metadata/DiscIds.h"
#include "platform/text/Cp932.h"
#include "player/Player.h"

namespace tuvo::player {

std::string nothingFoundText(const metadata::LookupResult& result) {
  std::string why;
  for (const std::string& problem : result.problems) why += "\n" + problem;
  return SJIS("タイトルが見つかりませんでした。") + metadata::fitToCp932(why).cp932;
}

std::vector<std::string> candidateLines(const metadata::LookupResult& result) {
  std::vector<std::string> lines;
  for (const metadata::DiscTitles& titles : result.candidates) {
    lines.push_back(metadata::fitToCp932(titles.source + ": " + titles.title).cp932);
  }
  return lines;
}

FittedTitles fitTitles(const metadata::DiscTitles& titles, int trackCount) {
  std::vector<std::string> utf8{titles.title};
  for (int track = 1; track <= trackCount; ++track) {
    std::size_t t = std::size_t(track - 1);
    utf8.push_back(t < titles.trackTitles.size() ? titles.trackTitles[t] : std::string());
  }
  utf8.push_back(titles.artist);
  FittedTitles fitted;
  for (const std::string& text : utf8) {
    metadata::FittedText fit = metadata::fitToCp932(text);
    if (fit.changed) {
      fitted.replaced += '\n';
      fitted.replaced += metadata::cp932ShowingCodePoints(text);
      fitted.replaced += SJIS(" → ");
      fitted.replaced += fit.cp932;
    }
    fitted.entries.push_back(fit.cp932);
  }
  return fitted;
}

std::string Player::findCoverArt() {
  auto* drive = dynamic_cast<audio::DiscDrive*>(&device_.driver());
  std::optional<audio::DiscSnapshot> disc = drive ? drive->snapshot() : std::nullopt;
  return disc ? metadata::localCoverArt(*disc, discKey_, metadata::coverCacheFolder()) : "";
}

bool Player::lookUpTitles(std::function<void(const metadata::LookupResult&)> onResult) {
  Batch batch(*this);
  auto* drive = dynamic_cast<audio::DiscDrive*>(&device_.driver());
  std::optional<audio::DiscSnapshot> disc = drive ? drive->snapshot() : std::nullopt;
  if (!lookup_ || !disc || currentTrack_ == kNoTrack) return false;
  std::vector<metadata::DiscTitles> fromDisc = metadata::cdTextOf(*disc);
  metadata::DiscIds ids;
  metadata::discIdsOf(disc->layout, ids);
  lookupHeld_ = true;
  lookup_->start(metadata::lookupSettings([this](const std::string& key) {
                   return catalogue_.readOptionalSetting(key);
                 }),
                 ids, fromDisc, [this, onResult](const metadata::LookupResult& result) {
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

}  // namespace tuvo::player
