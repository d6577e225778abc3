// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code page 932 (Shift-JIS as Windows writes it): every text of the player is held as these
// bytes. Conversion to Unicode happens only to draw, and back only for what the user types.

#include <optional>
#include <string>
#include <string_view>

namespace tuvo::text {

// What came of encoding a Unicode text: the bytes, or the first character that code page 932
// cannot hold. A failed encoding never yields bytes.
struct Encoded {
  std::optional<std::string> bytes;
  char32_t unencodable = 0;  // the offending character when bytes is empty
  explicit operator bool() const { return bytes.has_value(); }
};

// Code page 932 bytes to UTF-8. Byte sequences the code page does not define come out as
// U+FFFD, so drawing never fails.
std::string toUtf8(std::string_view cp932);

// UTF-8 to code page 932.
Encoded fromUtf8(std::string_view utf8);

// A literal of the program, written in UTF-8, as code page 932 bytes. Throws std::logic_error
// when the literal holds a character the code page lacks (a fault in the source).
std::string literal(std::string_view utf8);

// The absent marker "(未登録)": default of every catalogue text read.
const std::string& absentMarker();

}  // namespace tuvo::text

// Converts a UTF-8 literal once, at its first use, and keeps the bytes.
#define SJIS(utf8_literal)                                                            \
  ([]() -> const std::string& {                                                       \
    static const std::string converted_literal = ::tuvo::text::literal(utf8_literal); \
    return converted_literal;                                                         \
  }())
