// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the table of contents through libcdio, checked before anything relies on it.
#include "audio/drives/CdioToc.h"

#include <algorithm>
#include <vector>

namespace tuvo::audio {

diagnostics::Result<TrustedToc> layoutFromToc(ReadToc toc) {
  std::string repair;
  std::vector<TocTrack>& tracks = toc.tracks;
  const int first = toc.firstTrack;
  // Track numbers run from 1 to 99 on a disc.
  if (tracks.empty()) return diagnostics::problemWith("", "the table of contents lists no tracks");
  if (first < 1 || first + int(tracks.size()) - 1 > 99) {
    return diagnostics::problemWith("", "the table of contents numbers its tracks past 99");
  }
  const long leadOut = toc.leadOut;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (tracks[i].start < 0 || (i + 1 < tracks.size() && tracks[i + 1].start <= tracks[i].start)) {
      return diagnostics::problemWith(
          "",
          "the table of contents makes no sense (a track starts before the disc or not "
          "after the one before it)");
    }
  }
  const int last = first + int(tracks.size()) - 1;
  auto notPlayed = [&](std::size_t from) {
    bool claimedAudio = false;
    for (std::size_t i = from; i < tracks.size(); ++i) {
      claimedAudio = claimedAudio || tracks[i].audio;
      tracks[i].audio = false;
      tracks[i].preEmphasis = PreEmphasis::None;
    }
    return claimedAudio;
  };
  auto tracksFrom = [&](std::size_t from) {
    const int firstNot = first + int(from);
    return firstNot == last ? "track " + std::to_string(last)
                            : "tracks " + std::to_string(firstNot) + " to " + std::to_string(last);
  };
  auto playing = [&](std::size_t from) {
    const int firstNot = first + int(from);
    return firstNot == first
               ? std::string("nothing can be played")
               : "playing tracks " + std::to_string(first) + " to " + std::to_string(firstNot - 1);
  };
  // A later session's tracks are not the first session's audio: an enhanced CD's data, or the
  // bogus audio of a copy-protected disc's second session. The first session's audio ends
  // 11400 sectors before the next session (its lead-out, the next one's lead-in and pregap lie
  // between), and a drive cannot read that gap. Only a drive's table of contents tells where
  // sessions start.
  long audioEnd = -1;
  if (toc.fromDrive && toc.lastSessionStart && tracks.size() > 1) {
    auto later = std::find_if(tracks.begin() + 1, tracks.end(), [&](const TocTrack& track) {
      return track.start >= *toc.lastSessionStart;
    });
    if (later != tracks.end()) {
      const auto from = std::size_t(later - tracks.begin());
      constexpr long kSessionGap = 11400;
      audioEnd = std::max(later->start - kSessionGap, tracks[from - 1].start + 1);
      if (notPlayed(from)) {
        repair = "the disc's table of contents lists " + tracksFrom(from) +
                 " in a later session: " + playing(from);
      }
    }
  }
  // A lead-out before a track's start (mis-mastered and copy-protected discs report one): the
  // tracks from there on are not there to be read, and the disc's readable audio ends at the
  // lead-out. An image's lead-out is where its data ends: one before a track is data cut short.
  auto past = std::find_if(tracks.begin(), tracks.end(),
                           [&](const TocTrack& track) { return track.start >= leadOut; });
  if (past != tracks.end() && !toc.fromDrive) {
    return diagnostics::problemWith("",
                                    "the image's data is cut short (a track starts past its end)");
  }
  if (past != tracks.end()) {
    const auto from = std::size_t(past - tracks.begin());
    notPlayed(from);
    repair = "the disc's table of contents lists track " + std::to_string(first + int(from)) +
             " past the disc's end: " + playing(from);
  }
  return TrustedToc{DiscLayout(first, std::move(tracks), leadOut, audioEnd), std::move(repair)};
}

diagnostics::Result<TrustedToc> readTableOfContents(CdIo_t* cdio) {
  ReadToc toc;
  const track_t first = cdio_get_first_track_num(cdio);
  const track_t count = cdio_get_num_tracks(cdio);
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
  toc.fromDrive = flagged == PreEmphasis::TableOfContents;
  // Counted in int: a drive's header may name track numbers up to 255, past which a track_t
  // would never reach the end.
  if (first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK &&
      int(first) + int(count) <= 100) {
    toc.firstTrack = first;
    for (int t = first; t < int(first) + int(count); ++t) {
      const auto track = track_t(t);
      const bool audio = cdio_get_track_format(cdio, track) == TRACK_FORMAT_AUDIO;
      const bool preEmphasis =
          audio && cdio_get_track_preemphasis(cdio, track) == CDIO_TRACK_FLAG_TRUE;
      toc.tracks.push_back(TocTrack{long(cdio_get_track_lba(cdio, track)), audio,
                                    preEmphasis ? flagged : PreEmphasis::None});
    }
  }
  toc.leadOut = long(cdio_get_track_lba(cdio, CDIO_CDROM_LEADOUT_TRACK));
  lsn_t lastSession = 0;
  if (toc.fromDrive && cdio_get_last_session(cdio, &lastSession) == DRIVER_OP_SUCCESS &&
      lastSession > 0)
    toc.lastSessionStart = kLeadIn + long(lastSession);
  return layoutFromToc(std::move(toc));
}

}  // namespace tuvo::audio
