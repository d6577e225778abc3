// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ids the disc databases know a disc by, from its table of contents: freedb's (which gnudb
// and local CDDB folders use; every track counts), MusicBrainz's (as libdiscid reads it from a
// drive: an enhanced CD's data session left out, its audio ending 11400 sectors before the data
// track) and AccurateRip's (audio tracks numbered in order, the disc's own lead-out), as EAC
// prints them.

#include <string>
#include <vector>

#include "audio/disc/DiscLayout.h"

namespace tuvo::metadata {

struct DiscIds {
  std::string freedb;       // eight hex digits, "8a0b6c0c"
  std::string musicBrainz;  // 28 characters, "xyz..-"
  std::string accurateRip;  // "dBAR-010-00164419-00b9f6e2-9e11600b"
  // What a CDDB query sends after the id: the track count, each track's start in sectors
  // (with the two-second lead-in) and the disc's length in seconds.
  std::string cddbQuery;
  std::string musicBrainzToc;  // "1 12 <lead-out> <offsets...>", for a lookup by TOC
};

// Nothing when the disc has no tracks that libdiscid accepts.
bool discIdsOf(const tuvo::audio::DiscLayout& disc, DiscIds& ids);

}  // namespace tuvo::metadata
