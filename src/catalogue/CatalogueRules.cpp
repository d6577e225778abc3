// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The disc key and the catalogue's integers, read and written as the original program did.
#include "catalogue/CatalogueRules.h"

#include <cstdio>

#include "audio/disc/PackedTime.h"
#include "platform/text/Hex.h"

namespace tuvo::catalogue {

// Turns setting text into a signed 32-bit number, and a disc's length and track count into its
// key. The parser settles the prefix, skips leading spaces, then reads hexadecimal or decimal
// digits to the end. A stored -1 looks the same to callers as text that fails.
std::int32_t catalogueInteger(std::string_view text) {
  std::string converted(text);
  // Done before spaces are skipped: "0x1F" becomes "$1F" and gives 31, but " 0x1F" fails at the x.
  if (converted.size() > 2 && converted[0] == '0' && (converted[1] == 'x' || converted[1] == 'X')) {
    converted.replace(0, 2, "$");
  }
  std::string_view rest = converted;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (rest.empty()) return -1;

  if (rest.front() == '$') {
    rest.remove_prefix(1);
    if (rest.empty()) return -1;
    std::uint64_t value = 0;
    for (char c : rest) {
      int digit = text::hexDigitValue(c);
      if (digit < 0) return -1;
      value = value * 16 + std::uint64_t(digit);
      if (value > 0xFFFFFFFFull) return -1;
    }
    return std::int32_t(std::uint32_t(value));
  }

  bool negative = false;
  if (rest.front() == '+' || rest.front() == '-') {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) return -1;
  std::int64_t value = 0;
  for (char c : rest) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
    // Lets one more than the positive maximum through, so that "-2147483648" is accepted; the
    // check after the sign refuses it unsigned.
    if (value > 2147483648LL) return -1;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return -1;
  return std::int32_t(value);
}

std::string upperHex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", v);
  return text;
}

// A packed length of 0x1234 with 10 tracks gives "1234A".
std::string makeDiscKey(std::uint32_t packedLength, int trackCount) {
  return upperHex(packedLength) + upperHex(std::uint32_t(trackCount));
}

std::string makeDiscKey(const audio::DiscTime& length, int trackCount) {
  return makeDiscKey(audio::packMsf(length), trackCount);
}

}  // namespace tuvo::catalogue
