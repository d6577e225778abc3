// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a FLAC file of a rip says of pre-emphasis: the track flags of its CUESHEET block (rippers
// that embed the disc's sheet keep the table of contents' flag there), and a PRE_EMPHASIS tag
// among its Vorbis comments, as taggers write it.

#include <set>
#include <string>
#include <string_view>

namespace tuvo::audio {

struct FlacEmphasis {
  bool hasCueSheet = false;
  std::set<int> cueSheetTracks;  // the track numbers its cue sheet flags
  bool tagged = false;           // PRE_EMPHASIS=1 (or yes, true, on)
};

// From the file's first bytes ("fLaC" and its metadata blocks). Nothing in them is trusted: a
// block that runs past what is there ends the reading.
FlacEmphasis flacEmphasisOf(std::string_view bytes);
// From the file (its metadata, a few megabytes at most); nothing for a file that is not FLAC.
FlacEmphasis readFlacEmphasis(const std::string& path);

}  // namespace tuvo::audio
