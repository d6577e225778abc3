// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the table of contents through libcdio, checked before anything relies on it.
#include "audio/CdioToc.h"

#include <vector>

namespace tuvo::audio {

// On failure the result is empty and fault says why; a success leaves fault at None.
std::optional<DiscLayout> readTableOfContents(CdIo_t* cdio, TocFault& fault) {
  fault = TocFault::None;
  track_t first = cdio_get_first_track_num(cdio);
  track_t count = cdio_get_num_tracks(cdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
    fault = TocFault::NoTracks;
    return std::nullopt;
  }
  std::vector<TocTrack> tracks;
  // Numbering may start above 1: first 3 with count 2 reads tracks 3 and 4.
  for (track_t t = first; t < first + count; ++t) {
    tracks.push_back(TocTrack{long(cdio_get_track_lba(cdio, t)),
                              cdio_get_track_format(cdio, t) == TRACK_FORMAT_AUDIO});
  }
  long leadOut = long(cdio_get_track_lba(cdio, CDIO_CDROM_LEADOUT_TRACK));
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    // A track ends where the next starts, the last one at the lead-out. Starts 0, 15000, 15000
    // fail at the second track, whose length would be zero.
    long end = i + 1 < tracks.size() ? tracks[i + 1].start : leadOut;
    if (tracks[i].start < 0 || end <= tracks[i].start) {
      fault = TocFault::OutOfOrder;
      return std::nullopt;
    }
  }
  return DiscLayout(first, std::move(tracks), leadOut);
}

}  // namespace tuvo::audio
