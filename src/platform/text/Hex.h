// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 32-bit value as eight hexadecimal digits, as disc ids are written.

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

}  // namespace tuvo::text
