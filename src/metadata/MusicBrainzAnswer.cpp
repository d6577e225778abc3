// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "metadata/MusicBrainzAnswer.h"

#include "platform/net/Json.h"

namespace metadata {
namespace {

std::string artistCredit(const tuvo::net::JsonValue& credits) {
  std::string name;
  for (const auto& credit : credits.items())
    name += credit["name"].text() + credit["joinphrase"].text();
  return name;
}

}  // namespace

// The releases of a MusicBrainz answer, each with the medium that holds the disc. A release
// lists every medium of a set (CD 1 and CD 2 alike), and an answer can name releases none of
// whose media carries the disc's id: only the medium that does is this disc, never another.
std::vector<DiscTitles> titlesFromMusicBrainz(const std::string& json, const std::string& discId) {
  std::vector<DiscTitles> found;
  const tuvo::net::JsonValue answer = tuvo::net::parseJson(json);
  for (const auto& release : answer["releases"].items()) {
    const tuvo::net::JsonValue* medium = nullptr;
    for (const auto& candidate : release["media"].items()) {
      for (const auto& disc : candidate["discs"].items()) {
        if (disc["id"].text() == discId) medium = &candidate;
      }
    }
    if (!medium) continue;
    DiscTitles titles;
    titles.source = "MusicBrainz";
    titles.title = release["title"].text();
    titles.artist = artistCredit(release["artist-credit"]);
    for (const auto& track : (*medium)["tracks"].items()) {
      titles.trackTitles.push_back(track["title"].text());
      titles.trackPerformers.push_back(artistCredit(track["artist-credit"]));
    }
    if (!titles.empty()) found.push_back(std::move(titles));
  }
  return found;
}

}  // namespace metadata
