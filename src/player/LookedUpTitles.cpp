// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The titles found for the loaded disc, as the title editor offers them.
#include "player/LookedUpTitles.h"

#include "metadata/CdText.h"
#include "metadata/CoverArt.h"
#include "metadata/Cp932Fit.h"
#include "metadata/DiscIds.h"
#include "metadata/LookupSettings.h"
#include "metadata/TitleLookup.h"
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
  std::optional<audio::DiscSnapshot> disc = device_->snapshot();
  return disc ? metadata::localCoverArt(*disc, discKey_, metadata::coverCacheFolder()) : "";
}

bool Player::lookUpTitles(std::function<void(const metadata::LookupResult&)> onResult) {
  Batch batch(*this);
  std::optional<audio::DiscSnapshot> disc = device_->snapshot();
  if (!lookup_ || !disc || currentTrack_ == kNoTrack) return false;
  std::vector<metadata::DiscTitles> fromDisc = metadata::cdTextOf(*disc);
  metadata::DiscIds ids;
  metadata::discIdsOf(disc->layout, ids);
  options_.setLookupRuns(true);
  const metadata::LookupSettings settings = metadata::lookupSettings(
      [this](const std::string& key) { return catalogue_.readOptionalSetting(key); });
  lookup_->start(settings, ids, fromDisc,
                 [this, onResult, settings, key = discKey_](const metadata::LookupResult& result) {
                   clock_.runEvent([&] {
                     Batch done(*this);
                     options_.setLookupRuns(false);
                     onResult(result);
                   });
                   fetchFrontCover(result, settings, key);
                 });
  return true;
}

void Player::lookUpOnLoad() {
  // Off unless the user asked for it: the player goes to the network by itself only then.
  if (!lookup_ || !metadata::lookupSettings([this](const std::string& key) {
                     return catalogue_.readOptionalSetting(key);
                   }).lookUpOnLoad) {
    return;
  }
  const std::string key = discKey_;
  lookUpTitles([this, key](const metadata::LookupResult& result) {
    // Stored only while the disc is still the one looked up, still untitled, and the user has
    // not taken titles of his own meanwhile: the first source's, as "検索" then "登録" store
    // them, each character code page 932 cannot hold as its nearest.
    if (result.candidates.empty() || discKey_ != key || !untitled() || lookedUpPending()) return;
    fillLookedUpTitles(fitTitles(result.candidates.front(), trackCount_).entries);
    storeTitleText("");
  });
}

void Player::fetchFrontCover(const metadata::LookupResult& result,
                             const metadata::LookupSettings& settings, const std::string& key) {
  // A disc that shows a picture of its own keeps it; else the archive's for the release the
  // titles came from, once it is in.
  if (!coverArt_.empty() || discKey_ != key) return;
  for (const metadata::DiscTitles& titles : result.candidates) {
    if (titles.musicBrainzRelease.empty()) continue;
    lookup_->fetchFrontCover(settings, titles.musicBrainzRelease, key,
                             [this, key](const std::string& path, const std::string&) {
                               clock_.runEvent([&] {
                                 if (path.empty() || discKey_ != key || !coverArt_.empty()) return;
                                 Batch changed(*this);
                                 coverArt_ = path;
                               });
                             });
    return;
  }
}

void Player::fillLookedUpTitles(const std::vector<std::string>& entries) {
  Batch batch(*this);
  dropLookedUpTitles();
  const int set = titleSet_;
  catalogue::TitleSet& titles = entry_.titleSets[std::size_t(set)];
  PendingTitles pending{set, {}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    pending.replaced.push_back(titles.entry(int(i)));
    // An entry the source does not know keeps what the set has.
    if (!entries[i].empty()) titles.setEntry(int(i), entries[i]);
  }
  options_.keepPending(std::move(pending));
  fillTrackList();
  showEditText();
}

void Player::dropLookedUpTitles() {
  Batch batch(*this);
  if (lookup_) lookup_->cancel();
  std::optional<PendingTitles> pending = options_.takePending();
  if (!pending) return;
  catalogue::TitleSet& titles = entry_.titleSets[std::size_t(pending->set)];
  for (std::size_t i = 0; i < pending->replaced.size(); ++i) {
    titles.setEntry(int(i), pending->replaced[i]);
  }
  fillTrackList();
}

}  // namespace tuvo::player
