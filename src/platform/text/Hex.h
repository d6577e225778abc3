// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hexadecimal digits: a 32-bit value as eight of them, as disc ids are written, and the value of
// one.

#include <cstdint>
#include <cstdio>
#include <string>

namespace tuvo::text {

enum class HexDigits { Lower, Upper };

inline std::string hex8(std::uint32_t value, HexDigits digits = HexDigits::Lower) {
  char text[9];
  std::snprintf(text, sizeof text, digits == HexDigits::Upper ? "%08X" : "%08x", value);
  return text;
}

// A digit's value (either case), or -1 for anything else.
constexpr int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace tuvo::text
