// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Times packed into 32 bits, as the original CD audio device answers them and the catalogue
// keeps them. A place (TMSF) has the track in its lowest byte, then the minutes, seconds and
// sectors into it; a length (MSF) has the minutes in its lowest byte, then seconds and sectors.

#include <cstdint>

#include "audio/disc/DiscTime.h"

namespace tuvo::audio {

constexpr std::uint32_t packTmsf(int track, int minutes, int seconds, int sectors) {
  return std::uint32_t(track & 0xFF) | std::uint32_t(minutes & 0xFF) << 8 |
         std::uint32_t(seconds & 0xFF) << 16 | std::uint32_t(sectors & 0xFF) << 24;
}
constexpr std::uint32_t packTmsf(const TrackTime& place) {
  return packTmsf(place.track, place.minutes, place.seconds, place.sectors);
}
constexpr TrackTime unpackTmsf(std::uint32_t tmsf) {
  return {int(tmsf & 0xFF), int(tmsf >> 8 & 0xFF), int(tmsf >> 16 & 0xFF), int(tmsf >> 24 & 0xFF)};
}

constexpr std::uint32_t packMsf(int minutes, int seconds, int sectors) {
  return std::uint32_t(minutes & 0xFF) | std::uint32_t(seconds & 0xFF) << 8 |
         std::uint32_t(sectors & 0xFF) << 16;
}
constexpr std::uint32_t packMsf(const DiscTime& length) {
  return packMsf(length.minutes, length.seconds, length.sectors);
}
constexpr DiscTime unpackMsf(std::uint32_t msf) {
  return {int(msf & 0xFF), int(msf >> 8 & 0xFF), int(msf >> 16 & 0xFF)};
}

// A number of sectors as a packed length, and a packed length as sectors.
constexpr std::uint32_t msfOfSectors(long sectors) {
  return packMsf(discTimeOfSectors(sectors));
}
constexpr long sectorsOfMsf(std::uint32_t msf) {
  const DiscTime length = unpackMsf(msf);
  return long(length.wholeSeconds()) * kSectorsPerSecond + length.sectors;
}

}  // namespace tuvo::audio
