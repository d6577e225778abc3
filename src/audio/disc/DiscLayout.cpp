// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A disc's table of contents and the lengths and positions the original CD audio driver reported.
#include "audio/disc/DiscLayout.h"

#include <algorithm>

namespace tuvo::audio {

DiscLayout::DiscLayout(int firstTrack, std::vector<TocTrack> tracks, long leadOut, long audioEnd)
    : firstTrack_(firstTrack),
      tracks_(std::move(tracks)),
      leadOut_(leadOut),
      audioEnd_(audioEnd < 0 ? leadOut : audioEnd) {}

DiscLayout DiscLayout::fromLengths(const std::vector<long>& lengths, int firstTrack,
                                   const std::vector<bool>& audio) {
  std::vector<TocTrack> tracks;
  long frame = kLeadIn;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    tracks.push_back(TocTrack{frame, i < audio.size() ? bool(audio[i]) : true});
    frame += lengths[i];
  }
  // The last track's reported length is one frame short of the lead-out.
  return DiscLayout(firstTrack, std::move(tracks), frame + (lengths.empty() ? 0 : 1));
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
  // contents puts past it) is one frame short of it; a track past the lead-out has no length.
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
  for (const TocTrack& track : tracks_) sum += digitSum(track.start / kFramesPerSecond);
  const auto seconds =
      std::uint32_t(leadOut_ / kFramesPerSecond - tracks_.front().start / kFramesPerSecond);
  return (sum % 255) << 24 | seconds << 8 | std::uint32_t(tracks_.size());
}

int DiscLayout::trackAt(long frame) const {
  int track = firstTrack_;
  for (int t = firstTrack_; t <= lastTrack(); ++t) {
    if (start(t) <= frame) track = t;
  }
  return track;
}

TrackTime DiscLayout::trackTimeAt(long frame) const {
  frame = std::clamp(frame, start(firstTrack_), endFrame());
  const int track = trackAt(frame);
  const DiscTime into = discTimeOfFrames(frame - start(track));
  return {track, into.minutes, into.seconds, into.frames};
}

long DiscLayout::frameAt(const TrackTime& place) const {
  int track = place.track;
  if (track < firstTrack_) track = firstTrack_;
  if (track > lastTrack()) return endFrame();
  long frame = start(track) + long(place.wholeSeconds()) * kFramesPerSecond + place.frames;
  return std::min(frame, endFrame());
}

long DiscLayout::nextAudioFrame(long frame) const {
  // A frame in the hidden track before the first track is played where it is.
  if (hiddenTrackStart_ && frame >= *hiddenTrackStart_ && frame < start(firstTrack_)) return frame;
  for (int t = trackAt(frame); t <= lastTrack(); ++t) {
    if (!isAudio(t) || frame >= end(t)) continue;
    return std::max(frame, start(t));
  }
  return leadOut_;
}

long DiscLayout::advance(long from, long frames) const {
  long frame = nextAudioFrame(from);
  while (frames > 0 && frame < endFrame()) {
    int track = trackAt(frame);
    long trackEnd = end(track);
    long step = std::min(frames, trackEnd - frame);
    frame += step;
    frames -= step;
    if (frame >= trackEnd) frame = nextAudioFrame(trackEnd);
  }
  return std::min(frame, endFrame());
}

}  // namespace tuvo::audio
