// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One disc's entry as one value: both title sets, the program, the time table and the marks.
#include "catalogue/DiscEntry.h"

namespace tuvo::catalogue {

const std::string& TitleSet::entry(int i) const {
  static const std::string none;
  if (i == 0) return title;
  if (i >= 1 && i <= trackCount()) return trackTitles[std::size_t(i - 1)];
  if (i == trackCount() + 1) return artist;
  return none;
}

void TitleSet::setEntry(int i, std::string text) {
  if (i == 0) {
    title = std::move(text);
  } else if (i >= 1 && i <= trackCount()) {
    trackTitles[std::size_t(i - 1)] = std::move(text);
  } else if (i == trackCount() + 1) {
    artist = std::move(text);
  }
}

}  // namespace tuvo::catalogue
