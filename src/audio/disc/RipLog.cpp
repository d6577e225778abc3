// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the table of contents out of a ripping program's log.
#include "audio/disc/RipLog.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "platform/files/OutsideFile.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/SheetText.h"

namespace tuvo::audio {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostLogBytes = 4 << 20;  // a log of a whole disc is some tens of KB

}  // namespace

std::vector<LoggedTrack> loggedTableOfContents(const std::string& text) {
  // "        1  |  0:00.00 |  4:21.40 |         0    |    19614   " (EAC), with "00:00:00"
  // times in XLD's logs.
  static const std::regex row(
      R"(^\s*(\d{1,2})\s*\|\s*[0-9:.]+\s*\|\s*[0-9:.]+\s*\|\s*(\d{1,6})\s*\|\s*(\d{1,6})\s*$)");
  std::vector<LoggedTrack> tracks;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A row is short; the regex engine recurses once a character, so a long line is none.
    constexpr std::size_t kLongestRow = 160;
    std::smatch match;
    if (line.size() > kLongestRow || !std::regex_match(line, match, row)) {
      if (!tracks.empty()) break;  // the table has ended
      continue;
    }
    LoggedTrack track{std::stoi(match[1]), std::stol(match[2]), std::stol(match[3])};
    const bool follows = tracks.empty() || (track.number == tracks.back().number + 1 &&
                                            track.startSector > tracks.back().endSector);
    if (!follows || track.endSector < track.startSector) return {};
    tracks.push_back(track);
  }
  return tracks;
}

bool joinLoggedTracks(const std::vector<LoggedTrack>& logged, std::vector<TocTrack>& toc,
                      long audioEnd, long& leadOut) {
  if (logged.empty() || logged.size() < toc.size() || logged.front().number != 1) return false;
  for (std::size_t t = 0; t < toc.size(); ++t) {
    if (kLeadIn + logged[t].startSector != toc[t].start) return false;
  }
  if (logged.size() == toc.size()) return true;  // a disc of audio alone
  if (kLeadIn + logged[toc.size()].startSector < audioEnd) return false;
  for (std::size_t t = toc.size(); t < logged.size(); ++t) {
    toc.push_back({kLeadIn + logged[t].startSector, false});
  }
  leadOut = kLeadIn + logged.back().endSector + 1;
  return true;
}

std::vector<RipLog> ripLogsBeside(const std::string& sheetPath) {
  const fs::path sheet(sheetPath);
  std::error_code error;
  fs::directory_iterator entries(sheet.parent_path().empty() ? fs::path(".") : sheet.parent_path(),
                                 error);
  if (error) return {};
  std::vector<fs::path> candidates;
  for (const fs::directory_entry& entry : entries) {
    const std::string extension = text::asciiLower(entry.path().extension().string());
    if (extension == ".log" || extension == ".accurip") candidates.push_back(entry.path());
  }
  // The log named as the sheet comes first; the rest in name order.
  const std::string stem = text::asciiLower(sheet.stem().string());
  std::sort(candidates.begin(), candidates.end(), [&](const fs::path& a, const fs::path& b) {
    const bool aNamed = text::asciiLower(a.stem().string()) == stem;
    const bool bNamed = text::asciiLower(b.stem().string()) == stem;
    return aNamed != bNamed ? aNamed : a < b;
  });
  std::vector<RipLog> logs;
  for (const fs::path& candidate : candidates) {
    auto bytes = files::readWholeFile(candidate.string(), kMostLogBytes);
    if (!bytes) continue;
    auto tracks = loggedTableOfContents(text::sheetText(*bytes));
    if (!tracks.empty()) logs.push_back({candidate.string(), std::move(tracks)});
  }
  return logs;
}

}  // namespace tuvo::audio
