// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The character sets disc titles come in, turned into UTF-8.
#include "metadata/TextCodes.h"

namespace tuvo::metadata {

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : 3;
    // 0x80 to 0xC1 cannot start a character (continuation bytes and overlong forms), and above
    // 0xF4 lies past U+10FFFF. A sequence cut off by the end of the text fails here, which keeps
    // the loop below in bounds.
    if ((c >= 0x80 && c < 0xC2) || c > 0xF4 || i + extra >= text.size() + (extra == 0)) {
      return false;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string latin1ToUtf8(std::string_view bytes) {
  std::string utf8;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      utf8 += char(c);
    } else {
      // 0xE9 becomes 0xC3 0xA9: the top two bits go in the first byte, the low six in the second.
      utf8 += char(0xC0 | c >> 6);
      utf8 += char(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace tuvo::metadata
