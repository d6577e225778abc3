// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disc's table of contents and the values the original platform's CD audio driver reported
// for it: a track's length is the next track's start minus its own; the last track's is one
// sector less than the lead-out minus its start; the disc's is the lead-out minus the first
// track's start minus one sector. Disc keys made there find their catalogue entries here only
// with these values.

#include <cstdint>
#include <optional>
#include <vector>

#include "audio/disc/DiscTime.h"

namespace tuvo::audio {

// The sector of the first track's usual place: after the disc's two-second lead-in. Rippers'
// logs and AccurateRip count sectors from here.
inline constexpr long kLeadIn = 150;

// Where a track was found to be mastered with pre-emphasis (the highs lifted by the CD
// standard's 50/15 µs curve), to be undone as it plays; None for a track without.
enum class PreEmphasis : std::uint8_t {
  None,
  TableOfContents,  // a drive's: the track's control field
  SubChannel,       // a drive's: the Q sub-channel of the track's sectors
  CueSheet,         // FLAGS PRE
  CdrdaoToc,        // PRE_EMPHASIS
  NeroImage,        // the control field Nero kept
  FlacCueSheet,     // a FLAC file's CUESHEET block
  Tag,              // a PRE_EMPHASIS tag in the track's file
};
// In words, for the command line: "the cue sheet (FLAGS PRE)".
const char* describe(PreEmphasis from);

struct TocTrack {
  long start = 0;  // absolute sector (logical block address)
  bool audio = true;
  PreEmphasis preEmphasis = PreEmphasis::None;
};

class DiscLayout {
 public:
  // audioEnd: where the audio stops when a data session follows it (an enhanced CD's audio runs
  // out 11400 sectors before its data track starts); by default the lead-out.
  DiscLayout(int firstTrack, std::vector<TocTrack> tracks, long leadOut, long audioEnd = -1);

  // A disc of audio tracks of the given reported lengths in sectors, from sector 150 on.
  static DiscLayout fromLengths(const std::vector<long>& lengths, int firstTrack = 1,
                                const std::vector<bool>& audio = {});

  int firstTrack() const { return firstTrack_; }
  int lastTrack() const { return firstTrack_ + int(tracks_.size()) - 1; }
  int trackCount() const { return int(tracks_.size()); }  // data tracks included
  bool isAudio(int track) const;
  PreEmphasis preEmphasis(int track) const;
  void setPreEmphasis(int track, PreEmphasis from);
  long start(int track) const;
  // Where the track's play ends: the next one's start, the end of the audio session, or the
  // lead-out (the disc's last sector is played, though its reported length ends before it).
  long end(int track) const;
  long leadOut() const { return leadOut_; }
  bool hasAudio() const;
  // Audio hidden before the first track's index 01, in its pregap ("hidden track one audio"):
  // where it starts, or nothing. It is played only when asked for by its sector; the first track's
  // start, length and times stay those of its index 01.
  std::optional<long> hiddenTrackStart() const { return hiddenTrackStart_; }
  void setHiddenTrackStart(long sector) { hiddenTrackStart_ = sector; }

  long trackLength(int track) const;  // sectors, as reported
  long discLength() const;
  long endSector() const { return leadOut_ - 1; }  // where play stops at the end of the disc

  // The disc's id at freedb (and gnudb and CDDB folders): every track counts, data included,
  // and the lead-out is the disc's own.
  std::uint32_t freedbId() const;

  int trackAt(long sector) const;            // the track that holds sector (clamped to the disc)
  TrackTime trackTimeAt(long sector) const;  // clamped to the disc, counted from its track's start
  long sectorAt(const TrackTime& place) const;  // clamped to the disc
  // sector itself when it lies in an audio track, else the start of the next audio track, else
  // the lead-out.
  long nextAudioSector(long sector) const;
  // Where play that started at from stands after sectors more have been heard: data tracks are
  // skipped, and play ends at the end of the disc.
  long advance(long from, long sectors) const;

 private:
  int firstTrack_;
  std::vector<TocTrack> tracks_;
  long leadOut_;
  long audioEnd_;
  std::optional<long> hiddenTrackStart_;
};

}  // namespace tuvo::audio
