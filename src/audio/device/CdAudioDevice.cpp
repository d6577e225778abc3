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
  return driveModeOf(device_.StatusMode());
}

TrackTime CdAudioDevice::position() {
  const Tmsf tmsf = unpackTmsf(device_.StatusPosition());
  return {tmsf.track, tmsf.minutes, tmsf.seconds, tmsf.frames};
}

void CdAudioDevice::playFrom(const TrackTime& from) {
  device_.SetPlayFrom(packTmsf(from.track, from.minutes, from.seconds, from.frames));
}

}  // namespace tuvo::audio
