// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet's text however it was saved: UTF-16 or UTF-8 with a byte-order mark, unended last line.
#include "platform/text/SheetText.h"

#include <cstdint>
#include <string_view>

namespace tuvo::text {
namespace {

void appendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | code >> 6);
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | code >> 12);
    out += char(0x80 | (code >> 6 & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | code >> 18);
    out += char(0x80 | (code >> 12 & 0x3F));
    out += char(0x80 | (code >> 6 & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// UTF-16 after its byte-order mark; a lone surrogate becomes U+FFFD, an odd last byte is
// dropped.
std::string fromUtf16(std::string_view units, bool bigEndian) {
  std::string out;
  auto unitAt = [&](std::size_t at) {
    auto high = std::uint8_t(units[at + (bigEndian ? 0 : 1)]);
    auto low = std::uint8_t(units[at + (bigEndian ? 1 : 0)]);
    return std::uint32_t(high << 8 | low);
  };
  for (std::size_t at = 0; at + 1 < units.size(); at += 2) {
    std::uint32_t unit = unitAt(at);
    if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < units.size()) {
      std::uint32_t next = unitAt(at + 2);
      if (next >= 0xDC00 && next < 0xE000) {
        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
        at += 2;
        continue;
      }
    }
    appendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
  }
  return out;
}

}  // namespace

std::string sheetText(const std::string& bytes) {
  std::string_view raw = bytes;
  std::string text;
  if (raw.substr(0, 2) == "\xFF\xFE") {
    text = fromUtf16(raw.substr(2), false);
  } else if (raw.substr(0, 2) == "\xFE\xFF") {
    text = fromUtf16(raw.substr(2), true);
  } else if (raw.substr(0, 3) == "\xEF\xBB\xBF") {
    text = raw.substr(3);
  } else {
    text = bytes;
  }
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  return text;
}

}  // namespace tuvo::text
