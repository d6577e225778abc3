// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Times packed into 32 bits, as the original CD audio device answers them and the catalogue
// keeps them. A place (TMSF) has the track in its lowest byte, then the minutes, seconds and
// frames into it; a length (MSF) has the minutes in its lowest byte, then seconds and frames.

#include <cstdint>

#include "audio/disc/DiscTime.h"

namespace tuvo::audio {

constexpr std::uint32_t packTmsf(int track, int minutes, int seconds, int frames) {
  return std::uint32_t(track & 0xFF) | std::uint32_t(minutes & 0xFF) << 8 |
         std::uint32_t(seconds & 0xFF) << 16 | std::uint32_t(frames & 0xFF) << 24;
}
constexpr std::uint32_t packTmsf(const TrackTime& place) {
  return packTmsf(place.track, place.minutes, place.seconds, place.frames);
}
constexpr TrackTime unpackTmsf(std::uint32_t tmsf) {
  return {int(tmsf & 0xFF), int(tmsf >> 8 & 0xFF), int(tmsf >> 16 & 0xFF), int(tmsf >> 24 & 0xFF)};
}

constexpr std::uint32_t packMsf(int minutes, int seconds, int frames) {
  return std::uint32_t(minutes & 0xFF) | std::uint32_t(seconds & 0xFF) << 8 |
         std::uint32_t(frames & 0xFF) << 16;
}
constexpr std::uint32_t packMsf(const DiscTime& length) {
  return packMsf(length.minutes, length.seconds, length.frames);
}
constexpr DiscTime unpackMsf(std::uint32_t msf) {
  return {int(msf & 0xFF), int(msf >> 8 & 0xFF), int(msf >> 16 & 0xFF)};
}

// A number of frames as a packed length, and a packed length as frames.
constexpr std::uint32_t msfOfFrames(long frames) {
  return packMsf(discTimeOfFrames(frames));
}
constexpr long framesOfMsf(std::uint32_t msf) {
  const DiscTime length = unpackMsf(msf);
  return long(length.wholeSeconds()) * kFramesPerSecond + length.frames;
}

}  // namespace tuvo::audio
