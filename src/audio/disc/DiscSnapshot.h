// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a drive holds, as read when the disc went in: for looking its titles and its picture up.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/disc/DiscLayout.h"

namespace tuvo::audio {

// One language block of CD-Text as libcdio reads it from a toc or nrg image (UTF-8).
struct CdTextBlock {
  std::string language;
  std::string title, performer;
  std::vector<std::string> trackTitles, trackPerformers;
};

// What a drive holds, for looking its titles up: the table of contents, the image's sheet (for
// its CD-Text and the pictures beside it), a real drive's raw CD-Text packs, the CD-Text libcdio
// read from an image, and a rip's audio files (for the pictures in them).
struct DiscSnapshot {
  DiscLayout layout;
  std::string sheet;
  std::vector<std::uint8_t> cdTextPacks;
  std::vector<CdTextBlock> cdTextBlocks;
  std::vector<std::string> audioFiles;  // a rip's, in the order its sheet names them
};

}  // namespace tuvo::audio
