// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disc's table of contents as libcdio reads it, from a drive or from an image.

#include <cdio/cdio.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/disc/DiscLayout.h"
#include "platform/diagnostics/Result.h"

namespace tuvo::audio {

// A table of contents as read: the tracks from the first number on, the lead-out, and where the
// last session starts when there are several (a drive tells, an image does not).
struct ReadToc {
  int firstTrack = 1;
  std::vector<TocTrack> tracks;
  long leadOut = 0;
  std::optional<long> lastSessionStart;
  bool fromDrive = false;
};

// A table of contents as it is played: its layout, and what was mended in it, in a line (empty
// when nothing was).
struct TrustedToc {
  DiscLayout layout;
  std::string repair;
};

// The layout a table of contents gives, checked and, where it lies, repaired as below.
diagnostics::Result<TrustedToc> layoutFromToc(ReadToc toc);

// The disc's layout. Refused, with the problem in words about the table of contents, when it
// has no tracks, or tracks that start before the disc or not after the one before them (a
// damaged image, a drive that misreads). A table of contents that lies otherwise is played as
// far as it can be trusted: tracks that start past its lead-out, or in a later session than the
// first audio, are kept (the disc's ids are those of the table of contents as reported) but are
// not audio to play, and the repair says so in a line.
diagnostics::Result<TrustedToc> readTableOfContents(CdIo_t* cdio);

}  // namespace tuvo::audio
