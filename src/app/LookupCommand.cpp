// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// tuvo32 --lookup: the disc's key, ids and table of contents, every source's titles, and storing
// the first.
#include "app/LookupCommand.h"

#include <cstdio>

#include "app/DriveSetting.h"
#include "audio/disc/DiscTime.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFolder.h"
#include "catalogue/CatalogueRules.h"
#include "catalogue/CatalogueValues.h"
#include "catalogue/TitleSetStore.h"
#include "metadata/CdText.h"
#include "metadata/CoverArt.h"
#include "metadata/Cp932Fit.h"
#include "metadata/DiscIds.h"
#include "metadata/TitleLookup.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/http/EventLoop.h"
#include "platform/http/ModuleHttpClient.h"
#include "platform/ini/PrivateProfile.h"
#include "platform/text/Cp932.h"
#include "platform/widgets/PictureCheck.h"

namespace tuvo::app {

namespace {

std::string timeTableOf(const tuvo::audio::DiscLayout& disc) {
  std::vector<tuvo::audio::DiscTime> trackLengths;
  for (int track = disc.firstTrack(); track <= disc.lastTrack(); ++track) {
    trackLengths.push_back(tuvo::audio::discTimeOfSectors(disc.trackLength(track)));
  }
  return catalogue::makeTimeTable(tuvo::audio::discTimeOfSectors(disc.discLength()), trackLengths);
}

// What a user compares with a ripper's log or a database's page.
void printIdentity(const tuvo::audio::DiscLayout& disc, const metadata::DiscIds& ids) {
  std::printf("freedb id: %s\n", ids.freedb.c_str());
  std::printf("MusicBrainz disc id: %s\n", ids.musicBrainz.c_str());
  std::printf("AccurateRip id: %s\n", ids.accurateRip.c_str());
  // This output ends in "offsets:" without a line break; the loop below adds the start of each
  // track to the same line.
  std::printf("first track: %d\nlast track: %d\nlead-out: %ld\noffsets:", disc.firstTrack(),
              disc.lastTrack(), disc.leadOut());
  // Data tracks are gathered while the offsets line is still open and printed once it is closed.
  // Each number brings its own leading space, so tracks 3 and 4 give "data tracks: 3 4".
  std::string dataTracks;
  for (int track = disc.firstTrack(); track <= disc.lastTrack(); ++track) {
    std::printf(" %ld", disc.start(track));
    if (!disc.isAudio(track)) dataTracks += " " + std::to_string(track);
  }
  std::printf("\n");
  if (!dataTracks.empty()) std::printf("data tracks:%s\n", dataTracks.c_str());
  // Tracks mastered with pre-emphasis, which the player lowers again as they play.
  for (int track = disc.firstTrack(); track <= disc.lastTrack(); ++track) {
    if (disc.preEmphasis(track) == tuvo::audio::PreEmphasis::None) continue;
    std::printf("pre-emphasis: track %d, from %s\n", track, describe(disc.preEmphasis(track)));
  }
}

// Empty album fields are left out, but a track with an empty title still gets its numbered line,
// so the numbers keep matching positions in the list.
void printTitles(const metadata::DiscTitles& titles) {
  std::printf("%s:\n", titles.source.c_str());
  if (!titles.title.empty()) std::printf("  title: %s\n", titles.title.c_str());
  if (!titles.artist.empty()) std::printf("  artist: %s\n", titles.artist.c_str());
  for (std::size_t t = 0; t < titles.trackTitles.size(); ++t) {
    std::printf("  %02zu %s", t + 1, titles.trackTitles[t].c_str());
    // The list of performers may be shorter than the list of titles, so the index is checked
    // first. A performer is shown only where it differs from the album's artist.
    if (t < titles.trackPerformers.size() && !titles.trackPerformers[t].empty() &&
        titles.trackPerformers[t] != titles.artist) {
      std::printf(" / %s", titles.trackPerformers[t].c_str());
    }
    std::printf("\n");
  }
}

// The candidate's text for the catalogue, saying where a character had to be replaced.
std::string forCatalogue(const std::string& utf8, const std::string& what) {
  // The fitted text comes in two forms: the UTF-8 one is for the message on the terminal, the code
  // page 932 one is what the caller stores.
  metadata::FittedText fitted = metadata::fitToCp932(utf8);
  if (fitted.changed) {
    std::printf("  %s: code page 932 cannot hold \"%s\"; stored as \"%s\"\n", what.c_str(),
                utf8.c_str(), fitted.utf8.c_str());
  }
  return fitted.cp932;
}

}  // namespace

int runLookupCommand(int argc, char** argv, const CommandLine& line, const std::string& catalogue,
                     diagnostics::Reporter& reporter) {
  tuvo::http::EventLoop loop(argc, argv);
  std::string setting = line.drive.value_or(tuvo::app::settingFromEnvironment());
  auto disc = tuvo::app::discSnapshot(setting, reporter);
  if (!disc) {
    if (!disc.problem().what.empty()) reporter.report(disc.problem());
    return 1;
  }
  const std::string key = catalogue::makeDiscKey(
      tuvo::audio::discTimeOfSectors(disc->layout.discLength()), disc->layout.trackCount());
  std::printf("disc key: %s\n", key.c_str());
  metadata::DiscIds ids;
  if (metadata::discIdsOf(disc->layout, ids)) printIdentity(disc->layout, ids);
  // The picture the desktop's media controls show for the disc, where the disc keeps one.
  std::string picture = metadata::localCoverArt(*disc, key, metadata::coverCacheFolder());
  if (!picture.empty()) std::printf("cover art: %s\n", picture.c_str());

  std::vector<metadata::DiscTitles> fromDisc = metadata::cdTextOf(*disc);
  tuvo::ini::PrivateProfile profile;
  const std::string mainFile = catalogue + "TUVO.DAT";
  auto settings = metadata::lookupSettings(
      [&](const std::string& key) { return profile.readOptionalString(mainFile, "System", key); });
  auto http = tuvo::http::loadHttpClient(metadata::kLookupUserAgent, reporter);
  metadata::TitleLookup lookup(*http, tuvo::widgets::decodesAsPicture);
  metadata::LookupResult result;
  lookup.start(settings, ids, fromDisc, [&](const metadata::LookupResult& found) {
    result = found;
    loop.quit();
  });
  if (lookup.running()) loop.run();
  for (const std::string& problem : result.problems) {
    reporter.warn("", problem);
  }
  for (const metadata::DiscTitles& titles : result.candidates) printTitles(titles);
  if (result.candidates.empty()) std::printf("no titles found\n");
  // Else the Cover Art Archive's, for the release the titles came from.
  for (const metadata::DiscTitles& titles : result.candidates) {
    if (!picture.empty() || titles.musicBrainzRelease.empty()) continue;
    std::string problem;
    lookup.fetchFrontCover(settings, titles.musicBrainzRelease, key,
                           [&](const std::string& path, const std::string& why) {
                             picture = path;
                             problem = why;
                             loop.quit();
                           });
    loop.run();
    if (!picture.empty()) {
      std::printf("cover art: %s (the Cover Art Archive)\n", picture.c_str());
    } else {
      reporter.warn("cover art", problem);
    }
    break;
  }
  if (!line.storeSet) return 0;
  if (result.candidates.empty()) return 1;

  const metadata::DiscTitles& first = result.candidates.front();
  const int set = *line.storeSet - 1;
  const int trackCount = disc->layout.trackCount();
  catalogue::Catalogue files(catalogue);
  const std::string& file = files.file(set);
  std::printf("storing %s into title set %d of %s:\n", first.source.c_str(), *line.storeSet,
              file.c_str());
  try {
    // As "検索" and "登録" in the title editor do: what the source knows replaces the set's
    // entries, the rest stay as stored, and the whole set is written at once.
    catalogue::DiscEntry entry = files.readDiscEntry(key, trackCount);
    catalogue::TitleSet& titles = entry.titleSets[std::size_t(set)];
    auto take = [&](int i, const std::string& utf8, const std::string& what) {
      if (!utf8.empty()) titles.setEntry(i, forCatalogue(utf8, what));
    };
    take(0, first.title, "title");
    for (int track = 1; track <= trackCount && track <= int(first.trackTitles.size()); ++track) {
      take(track, first.trackTitles[std::size_t(track - 1)], "track " + std::to_string(track));
    }
    take(trackCount + 1, first.artist, "artist");
    const std::string absent = tuvo::text::absentMarker();
    if (titles.title == absent) titles.title = key;  // a disc without a title takes its key
    std::string timeTable = entry.timeTable == absent ? timeTableOf(disc->layout) : entry.timeTable;
    auto written = catalogue::titleSetValues(
        key, titles, trackCount, set == catalogue::kMainFile ? timeTable : std::string());
    files.write(set, written);
    for (const auto& value : written) {
      std::printf("  [%s] %s=%s\n", value.section.c_str(), value.key.c_str(),
                  tuvo::text::toUtf8(value.value).c_str());
    }
  } catch (const std::exception& error) {
    reporter.error("", tuvo::text::toUtf8(error.what()));
    return 1;
  }
  return 0;
}

}  // namespace tuvo::app
