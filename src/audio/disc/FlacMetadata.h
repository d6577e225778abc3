// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a rip's FLAC file says beyond its samples: the track flags of its CUESHEET block
// (rippers that embed the disc's sheet keep the table of contents' pre-emphasis flag there), a
// PRE_EMPHASIS tag among its Vorbis comments, as taggers write it, and the front cover among
// its pictures.

#include <set>
#include <string>
#include <string_view>

namespace tuvo::audio {

struct FlacMetadata {
  bool hasCueSheet = false;
  std::set<int> cueSheetTracks;  // the track numbers its cue sheet flags with pre-emphasis
  bool tagged = false;           // PRE_EMPHASIS=1 (or yes, true, on)
  std::string frontCover;        // the picture's bytes, when asked for and there is one
  std::string frontCoverType;    // its MIME type, "image/jpeg" or "image/png"
};

// From the file's bytes ("fLaC" and its metadata blocks). Nothing in them is trusted: a block
// that runs past what is there ends the reading.
FlacMetadata flacMetadataOf(std::string_view bytes, bool withPicture = true);
// From the file: only the blocks wanted are read (a picture of a few megabytes at most, and only
// when asked for); nothing for a file that is not FLAC.
FlacMetadata readFlacMetadata(const std::string& path, bool withPicture);

}  // namespace tuvo::audio
