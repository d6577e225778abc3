// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of contents a ripping program wrote into its log ("TOC of the extracted CD" in the
// logs of EAC, XLD and CUETools, whatever language the header is in). A rip holds only a disc's
// audio; its log still lists the data track of an enhanced CD, which the disc's ids count.

#include <string>
#include <vector>

#include "audio/disc/DiscLayout.h"

namespace tuvo::audio {

struct LoggedTrack {
  int number = 0;
  long startSector = 0;  // counted from the first track's place on the disc (sector 150)
  long endSector = 0;    // the track's last sector
};

struct RipLog {
  std::string path;
  std::vector<LoggedTrack> tracks;
};

// The first table of contents in a log's text: rows "track | start | length | start sector |
// end sector" numbered one up from the first; empty when there is none.
std::vector<LoggedTrack> loggedTableOfContents(const std::string& text);

// Whether a log's table of contents is the rip's disc: its tracks start where the rip's do (toc,
// the rip's audio tracks). Then the tracks it lists after them (an enhanced CD's data session,
// which must start past the rip's audioEnd) join toc, and its end is the disc's leadOut.
bool joinLoggedTracks(const std::vector<LoggedTrack>& logged, std::vector<TocTrack>& toc,
                      long audioEnd, long& leadOut);

// The logs beside a sheet that hold a table of contents, the one named as the sheet first.
std::vector<RipLog> ripLogsBeside(const std::string& sheetPath);

}  // namespace tuvo::audio
