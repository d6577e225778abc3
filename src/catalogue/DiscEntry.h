// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One disc's entry in the catalogue, as the player holds it while the disc is loaded: both title
// sets, the stored program, the time table and the marks. Every text is as stored (code page
// 932), with the absent marker where the files hold nothing.

#include <array>
#include <string>
#include <vector>

namespace tuvo::catalogue {

// The titles of one set. Its entries are numbered as the title editor numbers them: 0 the
// disc's title, 1 to N the tracks', N+1 the artist.
struct TitleSet {
  std::string title;
  std::vector<std::string> trackTitles;  // track 1 first
  std::string artist;

  int trackCount() const { return int(trackTitles.size()); }
  // Entry i; "" for a number outside the set.
  const std::string& entry(int i) const;
  void setEntry(int i, std::string text);
};

struct DiscEntry {
  std::array<TitleSet, 2> titleSets;  // the first set lives in TUVO.DAT, the second in TUVO.DA2
  std::string program;                // two decimal digits a step
  std::string timeTable;              // two characters an entry, the disc's first
  std::vector<std::string> marks;     // track 1 first: six hexadecimal digits at the front
};

}  // namespace tuvo::catalogue
