// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MusicBrainz's answer to a disc id, as titles.
#include "metadata/MusicBrainzAnswer.h"

#include <cmath>
#include <sstream>

#include "platform/text/Json.h"

namespace tuvo::metadata {
namespace {

std::string artistCredit(const tuvo::text::JsonValue& credits) {
  std::string name;
  for (const auto& credit : credits.items())
    name += credit["name"].text() + credit["joinphrase"].text();
  return name;
}

// The release's titles from the chosen medium.
DiscTitles titlesOf(const tuvo::text::JsonValue& release, const tuvo::text::JsonValue& medium,
                    const std::string& source) {
  DiscTitles titles;
  titles.source = source;
  titles.title = release["title"].text();
  titles.musicBrainzRelease = release["id"].text();
  titles.artist = artistCredit(release["artist-credit"]);
  for (const auto& track : medium["tracks"].items()) {
    titles.trackTitles.push_back(track["title"].text());
    titles.trackPerformers.push_back(artistCredit(track["artist-credit"]));
  }
  return titles;
}

// Every release with a medium that fits, with the titles of the first that does.
template <typename Fits>
std::vector<DiscTitles> releasesWith(const std::string& json, const std::string& source,
                                     Fits fits) {
  std::vector<DiscTitles> found;
  const tuvo::text::JsonValue answer = tuvo::text::parseJson(json);
  for (const auto& release : answer["releases"].items()) {
    for (const auto& medium : release["media"].items()) {
      if (!fits(medium)) continue;
      DiscTitles titles = titlesOf(release, medium, source);
      if (!titles.empty()) found.push_back(std::move(titles));
      break;
    }
  }
  return found;
}

}  // namespace

// A release lists every medium of a set (CD 1 and CD 2 alike), and an answer can name
// releases none of whose media carries the disc's id: only the medium that does is this disc.
std::vector<DiscTitles> titlesFromMusicBrainz(const std::string& json, const std::string& discId) {
  return releasesWith(json, "MusicBrainz", [&](const tuvo::text::JsonValue& medium) {
    for (const auto& disc : medium["discs"].items()) {
      if (disc["id"].text() == discId) return true;
    }
    return false;
  });
}

std::vector<DiscTitles> titlesFromMusicBrainzByToc(const std::string& json,
                                                   const std::vector<double>& trackSeconds) {
  constexpr double kLeeway = 3.0;  // seconds a pressing's track may differ from the disc's
  return releasesWith(
      json, "MusicBrainz (by table of contents)", [&](const tuvo::text::JsonValue& medium) {
        const auto& tracks = medium["tracks"].items();
        if (trackSeconds.empty() || tracks.size() != trackSeconds.size()) return false;
        for (std::size_t t = 0; t < tracks.size(); ++t) {
          std::optional<double> milliseconds = tracks[t]["length"].number();
          if (!milliseconds || std::fabs(*milliseconds / 1000 - trackSeconds[t]) > kLeeway)
            return false;
        }
        return true;
      });
}

std::vector<double> trackSecondsOfToc(const std::string& toc) {
  std::istringstream numbers(toc);
  long first = 0, last = 0, leadOut = 0;
  if (!(numbers >> first >> last >> leadOut) || first < 1 || last < first || last > 99) return {};
  std::vector<long> offsets;
  for (long offset; numbers >> offset;) offsets.push_back(offset);
  if (offsets.size() != std::size_t(last - first + 1)) return {};
  offsets.push_back(leadOut);
  std::vector<double> seconds;
  for (std::size_t t = 0; t + 1 < offsets.size(); ++t)
    seconds.push_back(double(offsets[t + 1] - offsets[t]) / 75);
  return seconds;
}

}  // namespace tuvo::metadata
