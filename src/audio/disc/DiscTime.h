// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the drive is doing, CD audio's rates, and times on a disc as a CD counts them: minutes,
// seconds and frames (1/75 s), within a track or as a length.

namespace tuvo::audio {

inline constexpr int kFramesPerSecond = 75;
inline constexpr int kSampleRate = 44100;
inline constexpr int kFramesPerSector = 588;  // stereo sample frames in one CD sector (1/75 s)

enum class DriveMode { NotReady, Stopped, Playing, Paused, Open };
// What a drive holds.
enum class DriveHolds { Disc, Nothing, TrayOpen, NotReady };

// A length: of the disc, or of a track.
struct DiscTime {
  int minutes = 0, seconds = 0, frames = 0;
  constexpr int wholeSeconds() const { return minutes * 60 + seconds; }
  bool operator==(const DiscTime&) const = default;
};

// A number of frames as a length.
constexpr DiscTime discTimeOfFrames(long frames) {
  return {int(frames / (60 * kFramesPerSecond)), int(frames / kFramesPerSecond % 60),
          int(frames % kFramesPerSecond)};
}

// A place on the disc: a track and the time into it.
struct TrackTime {
  int track = 0;
  int minutes = 0, seconds = 0, frames = 0;
  constexpr int wholeSeconds() const { return minutes * 60 + seconds; }
  constexpr long long microsecondsIntoTrack() const {
    return wholeSeconds() * 1000000LL + frames * 1000000LL / kFramesPerSecond;
  }
  bool operator==(const TrackTime&) const = default;
};

}  // namespace tuvo::audio
