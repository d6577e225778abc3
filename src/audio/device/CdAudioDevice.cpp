// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's words turned into the device's commands and packed times, and back.
#include "audio/device/CdAudioDevice.h"

#include "audio/device/Mci.h"

namespace tuvo::audio {
namespace {

DiscTime lengthOf(std::uint32_t packed) {
  const Msf msf = unpackMsf(packed);
  return {msf.minutes, msf.seconds, msf.frames};
}

}  // namespace

void CdAudioDevice::countByTrack() {
  device_.SetTimeFormat(MCI_FORMAT_TMSF);
}

DiscTime CdAudioDevice::discLength() {
  return lengthOf(device_.StatusLength());
}

DiscTime CdAudioDevice::trackLength(int track) {
  return lengthOf(device_.StatusTrackLength(track));
}

DriveMode CdAudioDevice::mode() {
  switch (device_.StatusMode()) {
    case MCI_MODE_STOP:
      return DriveMode::Stopped;
    case MCI_MODE_PLAY:
      return DriveMode::Playing;
    case MCI_MODE_SEEK:
      return DriveMode::Seeking;
    case MCI_MODE_PAUSE:
      return DriveMode::Paused;
    case MCI_MODE_OPEN:
      return DriveMode::Open;
    default:
      return DriveMode::NotReady;
  }
}

TrackTime CdAudioDevice::position() {
  const Tmsf tmsf = unpackTmsf(device_.StatusPosition());
  return {tmsf.track, tmsf.minutes, tmsf.seconds, tmsf.frames};
}

void CdAudioDevice::playFrom(const TrackTime& from) {
  device_.SetPlayFrom(packTmsf(from.track, from.minutes, from.seconds, from.frames));
}

}  // namespace tuvo::audio
