// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A disc's table of contents and the lengths and positions the original CD audio driver reported.
#include "audio/disc/DiscLayout.h"

#include <algorithm>

namespace tuvo::audio {

// Tracks lie in a list indexed by track number minus firstTrack_, with starts in absolute frames
// that must ascend, since trackAt relies on it. The lookups by start and end carry the rest:
// reported lengths, conversion between frames and track times, and the walk over audio that
// advance makes with nextAudioFrame. The last track ends at leadOut_, but places are clamped to
// endFrame, one frame earlier. A negative audioEnd stands for the lead-out.
DiscLayout::DiscLayout(int firstTrack, std::vector<TocTrack> tracks, long leadOut, long audioEnd)
    : firstTrack_(firstTrack),
      tracks_(std::move(tracks)),
      leadOut_(leadOut),
      audioEnd_(audioEnd < 0 ? leadOut : audioEnd) {}

DiscLayout DiscLayout::fromLengths(const std::vector<long>& lengths, int firstTrack,
                                   const std::vector<bool>& audio) {
  std::vector<TocTrack> tracks;
  long sector = kLeadIn;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    tracks.push_back(TocTrack{sector, i < audio.size() ? bool(audio[i]) : true});
    sector += lengths[i];
  }
  // The last track's reported length is one sector short of the lead-out.
  return DiscLayout(firstTrack, std::move(tracks), sector + (lengths.empty() ? 0 : 1));
}

bool DiscLayout::isAudio(int track) const {
  int index = track - firstTrack_;
  return index >= 0 && index < trackCount() && tracks_[std::size_t(index)].audio;
}

PreEmphasis DiscLayout::preEmphasis(int track) const {
  int index = track - firstTrack_;
  return index >= 0 && index < trackCount() ? tracks_[std::size_t(index)].preEmphasis
                                            : PreEmphasis::None;
}

void DiscLayout::setPreEmphasis(int track, PreEmphasis from) {
  int index = track - firstTrack_;
  if (index >= 0 && index < trackCount()) tracks_[std::size_t(index)].preEmphasis = from;
}

const char* describe(PreEmphasis from) {
  switch (from) {
    case PreEmphasis::None:
      return "none";
    case PreEmphasis::TableOfContents:
      return "the disc's table of contents";
    case PreEmphasis::SubChannel:
      return "the track's Q sub-channel";
    case PreEmphasis::CueSheet:
      return "the cue sheet (FLAGS PRE)";
    case PreEmphasis::CdrdaoToc:
      return "the cdrdao table of contents (PRE_EMPHASIS)";
    case PreEmphasis::NeroImage:
      return "the Nero image's table of contents";
    case PreEmphasis::FlacCueSheet:
      return "the FLAC file's cue sheet";
    case PreEmphasis::Tag:
      return "the file's PRE_EMPHASIS tag";
  }
  return "none";
}

// A number outside the disc answers for the nearest track. The inner max keeps the clamp's upper
// bound from falling below 0 on an empty layout.
long DiscLayout::start(int track) const {
  int index = std::clamp(track - firstTrack_, 0, std::max(trackCount() - 1, 0));
  return tracks_.empty() ? 0 : tracks_[std::size_t(index)].start;
}

long DiscLayout::end(int track) const {
  // Never past the lead-out, even where a lying table of contents has tracks start after it.
  return track >= lastTrack() ? leadOut_ : std::min({start(track + 1), audioEnd_, leadOut_});
}

bool DiscLayout::hasAudio() const {
  return std::any_of(tracks_.begin(), tracks_.end(), [](const TocTrack& t) { return t.audio; });
}

long DiscLayout::trackLength(int track) const {
  if (track < firstTrack_ || track > lastTrack()) return 0;
  // A track that runs to the lead-out (the last, or one whose successor a lying table of
  // contents puts past it) is one sector short of it; a track past the lead-out has no length.
  if (track == lastTrack() || start(track + 1) > leadOut_)
    return std::max(0L, leadOut_ - start(track) - 1);
  return start(track + 1) - start(track);
}

long DiscLayout::discLength() const {
  // A lying table of contents may put its lead-out before the first track: no length at all.
  return tracks_.empty() ? 0 : std::max(0L, leadOut_ - start(firstTrack_) - 1);
}

std::uint32_t DiscLayout::freedbId() const {
  if (tracks_.empty()) return 0;
  auto digitSum = [](long number) {
    std::uint32_t sum = 0;
    for (; number > 0; number /= 10) sum += std::uint32_t(number % 10);
    return sum;
  };
  std::uint32_t sum = 0;
  for (const TocTrack& track : tracks_) sum += digitSum(track.start / kSectorsPerSecond);
  const auto seconds =
      std::uint32_t(leadOut_ / kSectorsPerSecond - tracks_.front().start / kSectorsPerSecond);
  return (sum % 255) << 24 | seconds << 8 | std::uint32_t(tracks_.size());
}

int DiscLayout::trackAt(long sector) const {
  int track = firstTrack_;
  for (int t = firstTrack_; t <= lastTrack(); ++t) {
    if (start(t) <= sector) track = t;
  }
  return track;
}

TrackTime DiscLayout::trackTimeAt(long sector) const {
  sector = std::clamp(sector, start(firstTrack_), endSector());
  const int track = trackAt(sector);
  const DiscTime into = discTimeOfSectors(sector - start(track));
  return {track, into.minutes, into.seconds, into.sectors};
}

long DiscLayout::sectorAt(const TrackTime& place) const {
  int track = place.track;
  if (track < firstTrack_) track = firstTrack_;
  if (track > lastTrack()) return endSector();
  long sector = start(track) + long(place.wholeSeconds()) * kSectorsPerSecond + place.sectors;
  return std::min(sector, endSector());
}

long DiscLayout::nextAudioSector(long sector) const {
  // A sector in the hidden track before the first track is played where it is.
  if (hiddenTrackStart_ && sector >= *hiddenTrackStart_ && sector < start(firstTrack_))
    return sector;
  for (int t = trackAt(sector); t <= lastTrack(); ++t) {
    if (!isAudio(t) || sector >= end(t)) continue;
    return std::max(sector, start(t));
  }
  return leadOut_;
}

long DiscLayout::advance(long from, long sectors) const {
  long sector = nextAudioSector(from);
  while (sectors > 0 && sector < endSector()) {
    int track = trackAt(sector);
    long trackEnd = end(track);
    long step = std::min(sectors, trackEnd - sector);
    sector += step;
    sectors -= step;
    if (sector >= trackEnd) sector = nextAudioSector(trackEnd);
  }
  return std::min(sector, endSector());
}

}  // namespace tuvo::audio
