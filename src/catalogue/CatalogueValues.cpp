// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's stored values: programs, time tables, marks and the panel's time figures.
#include "catalogue/CatalogueValues.h"

#include <cstdio>
#include <cstdlib>

#include "audio/disc/PackedTime.h"
#include "catalogue/CatalogueRules.h"
#include "platform/text/Cp932.h"
#include "platform/text/Hex.h"

namespace tuvo::catalogue {

std::string twoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", n);
  return text;
}

std::string minutesAndSeconds(int minutes, int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2d:%.2d", minutes, seconds);
  return text;
}

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

int programStepTrack(std::string_view program, std::size_t step) {
  if (program == tuvo::text::absentMarker() || 2 * step + 1 >= program.size()) return 0;
  char high = program[2 * step], low = program[2 * step + 1];
  if (!isDigit(high) || !isDigit(low)) return 0;
  return (high - '0') * 10 + (low - '0');
}

std::vector<int> programSteps(std::string_view program, int trackCount) {
  std::vector<int> steps;
  for (std::size_t step = 0; 2 * step + 1 < program.size(); ++step) {
    int track = programStepTrack(program, step);
    // A hand-edited program may name tracks the disc lacks: such steps are left out.
    if (track >= 1 && track <= trackCount) steps.push_back(track);
  }
  return steps;
}

std::string makeTimeTable(const audio::DiscTime& discLength,
                          const std::vector<audio::DiscTime>& trackLengths) {
  std::vector<std::uint32_t> packed;
  for (const audio::DiscTime& length : trackLengths) packed.push_back(audio::packMsf(length));
  return makeTimeTable(audio::packMsf(discLength), packed);
}

std::string makeTimeTable(std::uint32_t discLength,
                          const std::vector<std::uint32_t>& trackLengths) {
  std::string table;
  auto append = [&table](std::uint32_t packedLength) {
    table += char((packedLength & 0xFF) + 33);       // minutes
    table += char((packedLength >> 8 & 0xFF) + 33);  // seconds
  };
  append(discLength);
  for (std::uint32_t length : trackLengths) append(length);
  return table;
}

std::string trackTime(std::string_view table, int entry) {
  std::size_t at = std::size_t(entry) * 2;
  // A table cut short by hand has no time for the entries beyond its end.
  if (entry < 0 || at + 1 >= table.size()) return "00:00";
  int minutes = static_cast<unsigned char>(table[at]) - 33;
  int seconds = static_cast<unsigned char>(table[at + 1]) - 33;
  return catalogue::minutesAndSeconds(minutes, seconds);
}

int trackSeconds(std::string_view table, int entry) {
  std::string time = trackTime(table, entry);
  std::size_t colon = time.find(':');
  return std::atoi(time.substr(0, colon).c_str()) * 60 + std::atoi(time.substr(colon + 1).c_str());
}

std::uint32_t markStart(std::string_view mark, int track) {
  std::uint32_t start = std::uint32_t(track) & 0xFF;
  // A mark that is not six hexadecimal digits (a catalogue edited by hand) plays from the start.
  if (mark.size() < 6 || mark == tuvo::text::absentMarker()) return start;
  std::uint32_t position = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    int digit = text::hexDigitValue(mark[i]);
    if (digit < 0) return start;
    position = position << 4 | std::uint32_t(digit);
  }
  return position << 8 | start;
}

audio::TrackTime markPosition(std::string_view mark, int track) {
  return audio::unpackTmsf(markStart(mark, track));
}

std::string markOf(const audio::TrackTime& place) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02X%02X%02X", unsigned(place.sectors & 0xFF),
                unsigned(place.seconds & 0xFF), unsigned(place.minutes & 0xFF));
  return digits;
}

}  // namespace tuvo::catalogue
