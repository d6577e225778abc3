// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the drive is doing, CD audio's units, and times on a disc as a CD counts them: minutes,
// seconds and sectors, within a track or as a length.
//
// Two units, never mixed in one name: a sector is 1/75 s of audio, 2352 bytes, the step of
// every place on a disc (a CD's "frame" in MSF times); a sample frame is one stereo sample,
// 4 bytes, 1/44100 s, the step of what a sound sink takes and plays.

#include <cstddef>

namespace tuvo::audio {

inline constexpr int kSectorsPerSecond = 75;
inline constexpr int kSampleRate = 44100;  // sample frames a second
inline constexpr int kSampleFramesPerSector = 588;
inline constexpr int kSamplesPerSector = 2 * kSampleFramesPerSector;  // 16-bit, left and right
inline constexpr std::size_t kSampleFrameBytes = 4;
inline constexpr std::size_t kSectorBytes = kSampleFramesPerSector * kSampleFrameBytes;  // 2352

enum class DriveMode { NotReady, Stopped, Playing, Paused, Open };
// What a drive holds.
enum class DriveHolds { Disc, Nothing, TrayOpen, NotReady };

// A length: of the disc, or of a track.
struct DiscTime {
  int minutes = 0, seconds = 0, sectors = 0;
  constexpr int wholeSeconds() const { return minutes * 60 + seconds; }
  bool operator==(const DiscTime&) const = default;
};

// A number of sectors as a length.
constexpr DiscTime discTimeOfSectors(long sectors) {
  return {int(sectors / (60 * kSectorsPerSecond)), int(sectors / kSectorsPerSecond % 60),
          int(sectors % kSectorsPerSecond)};
}

// A place on the disc: a track and the time into it.
struct TrackTime {
  int track = 0;
  int minutes = 0, seconds = 0, sectors = 0;
  constexpr int wholeSeconds() const { return minutes * 60 + seconds; }
  constexpr long long microsecondsIntoTrack() const {
    return wholeSeconds() * 1000000LL + sectors * 1000000LL / kSectorsPerSecond;
  }
  bool operator==(const TrackTime&) const = default;
};

}  // namespace tuvo::audio
