// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the readers of the catalogue's values (integers in decimal and
// hexadecimal, the time table, programs, marks), as a catalogue edited by hand may hold it, and
// checks what each promises of its result.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "catalogue/CatalogueRules.h"
#include "catalogue/CatalogueValues.h"

using namespace tuvo::catalogue;

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

bool isDecimal(std::string_view text) {
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the disc's track count, the rest is the stored value.
  const int trackCount = bytes[0] % 100;
  const std::string_view value(reinterpret_cast<const char*>(bytes + 1), size - 1);

  std::int32_t integer = catalogueInteger(value);
  // A plain decimal number in range reads as itself.
  if (isDecimal(value) && value.size() < 10) {
    check(integer == std::int32_t(std::strtol(std::string(value).c_str(), nullptr, 10)));
  }

  for (int track : programSteps(value, trackCount)) check(track >= 1 && track <= trackCount);
  for (std::size_t step = 0; step < value.size() / 2 + 1; ++step) {
    int track = programStepTrack(value, step);
    check(track >= 0 && track <= 99);
  }

  for (int entry = -1; entry <= trackCount + 1; ++entry) {
    std::string time = trackTime(value, entry);
    check(time.find(':') != std::string::npos);
    int seconds = trackSeconds(value, entry);
    check(seconds >= -33 * 61 && seconds <= 222 * 61);
  }

  std::uint32_t start = markStart(value, trackCount);
  check((start & 0xFF) == std::uint32_t(trackCount));
  return 0;
}
