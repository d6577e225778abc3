// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CD audio device's command set, as the multimedia control interface of the original
// platform defines it: commands in, a result and an error code out.

#include <cstdint>
#include <string>

#include "audio/disc/DiscTime.h"

namespace tuvo::audio {

inline constexpr int MCI_MODE_NOT_READY = 524;
inline constexpr int MCI_MODE_STOP = 525;
inline constexpr int MCI_MODE_PLAY = 526;
inline constexpr int MCI_MODE_SEEK = 528;
inline constexpr int MCI_MODE_PAUSE = 529;
inline constexpr int MCI_MODE_OPEN = 530;

inline constexpr int MCI_FORMAT_MSF = 2;
inline constexpr int MCI_FORMAT_TMSF = 10;

inline constexpr std::uint32_t MCIERR_INVALID_DEVICE_ID = 257;
inline constexpr std::uint32_t MCIERR_HARDWARE = 262;
inline constexpr std::uint32_t MCIERR_INVALID_DEVICE_NAME = 263;
inline constexpr std::uint32_t MCIERR_UNSUPPORTED_FUNCTION = 274;
inline constexpr std::uint32_t MCIERR_DEVICE_NOT_READY = 276;
inline constexpr std::uint32_t MCIERR_OUTOFRANGE = 282;
inline constexpr std::uint32_t MCIERR_MUST_USE_SHAREABLE = 290;

enum class Op {
  Open,
  Close,
  GetDevCapsCanEject,
  SetTimeFormat,
  StatusNumberOfTracks,
  StatusLength,
  StatusTrackLength,
  StatusMode,
  StatusPosition,
  Play,
  Stop,
  Pause,
  Resume,
  SetDoorOpen,
};

struct Command {
  Op op;
  std::uint32_t param = 0;  // the format, the track, or the start of play
  bool hasFrom = false;     // Play: param is a start position
  bool operator==(const Command&) const = default;
};

struct Reply {
  std::uint32_t error = 0;
  std::uint32_t value = 0;
};

// "status position", "play from 00000003", ... for readable test failures and logs.
std::string describe(const Command& command);

// Packed device times. A position (TMSF) has the track in the lowest byte, then minutes,
// seconds and frames; a length (MSF) has the minutes in the lowest byte, then seconds, frames.
constexpr std::uint32_t packTmsf(int track, int minutes, int seconds, int frames) {
  return std::uint32_t(track & 0xFF) | std::uint32_t(minutes & 0xFF) << 8 |
         std::uint32_t(seconds & 0xFF) << 16 | std::uint32_t(frames & 0xFF) << 24;
}
constexpr std::uint32_t packMsf(int minutes, int seconds, int frames) {
  return std::uint32_t(minutes & 0xFF) | std::uint32_t(seconds & 0xFF) << 8 |
         std::uint32_t(frames & 0xFF) << 16;
}
// A place on the disc packed.
constexpr std::uint32_t packTmsf(const TrackTime& place) {
  return packTmsf(place.track, place.minutes, place.seconds, place.frames);
}
// The parts of a packed position and of a packed length.
struct Tmsf {
  int track, minutes, seconds, frames;
};
struct Msf {
  int minutes, seconds, frames;
};
constexpr Tmsf unpackTmsf(std::uint32_t tmsf) {
  return {int(tmsf & 0xFF), int(tmsf >> 8 & 0xFF), int(tmsf >> 16 & 0xFF), int(tmsf >> 24 & 0xFF)};
}
constexpr TrackTime trackTimeOfTmsf(std::uint32_t tmsf) {
  const Tmsf unpacked = unpackTmsf(tmsf);
  return {unpacked.track, unpacked.minutes, unpacked.seconds, unpacked.frames};
}
constexpr Msf unpackMsf(std::uint32_t msf) {
  return {int(msf & 0xFF), int(msf >> 8 & 0xFF), int(msf >> 16 & 0xFF)};
}

// A number of frames as a packed length, and a packed length as frames.
constexpr std::uint32_t msfOfFrames(long frames) {
  const DiscTime length = discTimeOfFrames(frames);
  return packMsf(length.minutes, length.seconds, length.frames);
}
constexpr long framesOfMsf(std::uint32_t msf) {
  const Msf length = unpackMsf(msf);
  return (long(length.minutes) * 60 + length.seconds) * kFramesPerSecond + length.frames;
}

// The device's mode in the player's words.
constexpr DriveMode driveModeOf(std::uint32_t mode) {
  switch (mode) {
    case MCI_MODE_STOP:
      return DriveMode::Stopped;
    case MCI_MODE_PLAY:
      return DriveMode::Playing;
    case MCI_MODE_PAUSE:
      return DriveMode::Paused;
    case MCI_MODE_OPEN:
      return DriveMode::Open;
    default:
      return DriveMode::NotReady;
  }
}

// A mode in the player's words as the device's.
constexpr std::uint32_t mciModeOf(DriveMode mode) {
  switch (mode) {
    case DriveMode::Stopped:
      return MCI_MODE_STOP;
    case DriveMode::Playing:
      return MCI_MODE_PLAY;
    case DriveMode::Paused:
      return MCI_MODE_PAUSE;
    case DriveMode::Open:
      return MCI_MODE_OPEN;
    case DriveMode::NotReady:
      break;
  }
  return MCI_MODE_NOT_READY;
}

}  // namespace tuvo::audio
