// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disc's table of contents as libcdio reads it, from a drive or from an image.

#include <cdio/cdio.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/disc/DiscLayout.h"

namespace tuvo::audio {

enum class TocFault { None, NoTracks, OutOfOrder };

// A table of contents as read: the tracks from the first number on, the lead-out, and where the
// last session starts when there are several (a drive tells, an image does not).
struct ReadToc {
  int firstTrack = 1;
  std::vector<TocTrack> tracks;
  long leadOut = 0;
  std::optional<long> lastSessionStart;
  bool fromDrive = false;
};

// The layout a table of contents gives, checked and, where it lies, repaired as below.
std::optional<DiscLayout> layoutFromToc(ReadToc toc, TocFault& fault, std::string& repair);

// The disc's layout; nothing, and why, when it has no tracks, or tracks that start before the
// disc or not after the one before them (a damaged image, a drive that misreads). A table of
// contents that lies otherwise is played as far as it can be trusted: tracks that start past
// its lead-out, or in a later session than the first audio, are kept (the disc's ids are those
// of the table of contents as reported) but are not audio to play, and repair says so in a line.
std::optional<DiscLayout> readTableOfContents(CdIo_t* cdio, TocFault& fault, std::string& repair);

}  // namespace tuvo::audio
