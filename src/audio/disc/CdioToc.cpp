// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the table of contents through libcdio, checked before anything relies on it.
#include "audio/disc/CdioToc.h"

#include <algorithm>
#include <vector>

namespace tuvo::audio {

std::optional<DiscLayout> readTableOfContents(CdIo_t* cdio, TocFault& fault) {
  fault = TocFault::None;
  track_t first = cdio_get_first_track_num(cdio);
  track_t count = cdio_get_num_tracks(cdio);
  if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
    fault = TocFault::NoTracks;
    return std::nullopt;
  }
  std::vector<TocTrack> tracks;
  // Pre-emphasis as the table of contents flags it: a drive's control field, or what an image
  // kept of it.
  PreEmphasis flagged = PreEmphasis::TableOfContents;
  switch (cdio_get_driver_id(cdio)) {
    case DRIVER_BINCUE:
      flagged = PreEmphasis::CueSheet;
      break;
    case DRIVER_CDRDAO:
      flagged = PreEmphasis::CdrdaoToc;
      break;
    case DRIVER_NRG:
      flagged = PreEmphasis::NeroImage;
      break;
    default:
      break;
  }
  for (track_t t = first; t < first + count; ++t) {
    const bool audio = cdio_get_track_format(cdio, t) == TRACK_FORMAT_AUDIO;
    const bool preEmphasis = audio && cdio_get_track_preemphasis(cdio, t) == CDIO_TRACK_FLAG_TRUE;
    tracks.push_back(TocTrack{long(cdio_get_track_lba(cdio, t)), audio,
                              preEmphasis ? flagged : PreEmphasis::None});
  }
  long leadOut = long(cdio_get_track_lba(cdio, CDIO_CDROM_LEADOUT_TRACK));
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    long end = i + 1 < tracks.size() ? tracks[i + 1].start : leadOut;
    if (tracks[i].start < 0 || end <= tracks[i].start) {
      fault = TocFault::OutOfOrder;
      return std::nullopt;
    }
  }
  // An enhanced CD's audio session ends 11400 frames before its data session (the first
  // session's lead-out, the second's lead-in and pregap lie between): nothing of it is audio,
  // and a drive cannot read it. Only a drive's table of contents tells where sessions start.
  long audioEnd = -1;
  lsn_t lastSession = 0;
  if (flagged == PreEmphasis::TableOfContents && tracks.size() > 1 && !tracks.back().audio &&
      tracks[tracks.size() - 2].audio &&
      cdio_get_last_session(cdio, &lastSession) == DRIVER_OP_SUCCESS && lastSession > 0 &&
      kLeadIn + lastSession == tracks.back().start) {
    constexpr long kSessionGap = 11400;
    audioEnd = std::max(tracks.back().start - kSessionGap, tracks[tracks.size() - 2].start + 1);
  }
  return DiscLayout(first, std::move(tracks), leadOut, audioEnd);
}

}  // namespace tuvo::audio
