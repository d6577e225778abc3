// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Titles found by a lookup, made ready for the catalogue: what code page 932 cannot hold is
// replaced by the nearest characters it can, and the user is told which.

#include <string>
#include <vector>

#include "metadata/TitleLookup.h"

namespace tuvo::player {

// Why nothing was found, in code page 932: the sources that failed, one line each.
std::string nothingFoundText(const metadata::LookupResult& result);
// One line a candidate to choose from, in code page 932.
std::vector<std::string> candidateLines(const metadata::LookupResult& result);

struct FittedTitles {
  std::vector<std::string> entries;  // the set's numbering: the disc, each track, the artist
  std::string replaced;              // one line per replaced text; "" when none was
};
FittedTitles fitTitles(const metadata::DiscTitles& titles, int trackCount);

}  // namespace tuvo::player
