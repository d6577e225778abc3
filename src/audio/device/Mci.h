// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CD audio device's command set, as the multimedia control interface of the original
// platform defines it: commands in, a result and an error code out.

#include <cstdint>
#include <string>

#include "audio/disc/DiscTime.h"
#include "audio/disc/PackedTime.h"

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
