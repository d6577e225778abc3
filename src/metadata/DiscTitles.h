// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Titles of one disc as one source has them: the disc's title and artist and each track's
// title and performer, in UTF-8. A source may have several (CD-Text in several languages, a
// database with several matching entries).

#include <string>
#include <vector>

namespace tuvo::metadata {

struct DiscTitles {
  std::string source;  // where they come from, for the user: "CD-Text (日本語)", "gnudb (rock)"
  std::string title;
  std::string artist;
  std::vector<std::string> trackTitles;      // track 1 first; empty where unknown
  std::vector<std::string> trackPerformers;  // the same
  std::string musicBrainzRelease;            // the release's id, for titles from MusicBrainz
  bool empty() const;
};

}  // namespace tuvo::metadata
