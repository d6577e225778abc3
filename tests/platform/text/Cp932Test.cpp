// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/text/Cp932.h"

namespace tuvo::text {
namespace {

// Pins the conversion between code page 932 bytes and UTF-8 in both directions. toUtf8 yields text
// even for broken bytes, while fromUtf8 returns an Encoded that is false when a character has no
// code, and literal throws in that case.
TEST(Cp932, AbsentMarkerIsTheEightBytesOfTheCatalogue) {
  EXPECT_EQ(absentMarker(), std::string("\x28\x96\xA2\x93\x6F\x98\x5E\x29", 8));
  EXPECT_EQ(SJIS("(未登録)"), absentMarker());
}

struct RoundTrip {
  const char* what;
  std::string bytes;
  const char* utf8;
};

TEST(Cp932, CharactersOfWindowsCodePageRoundTrip) {
  const RoundTrip cases[] = {
      {"ascii", "Tuvo32", "Tuvo32"},
      {"0x5C is a backslash", "C:\\TUVO", "C:\\TUVO"},
      {"half-width katakana", "\xC3\xDE\xCA\xDE\xB2\xBD", "ﾃﾞﾊﾞｲｽ"},
      {"kanji and kana", "\x8D\xC5\x8F\x89\x82\xCC", "最初の"},
      {"NEC special row", "\x87\x40\x87\x54", "①Ⅰ"},
      {"IBM extension", "\xFA\x40\xFA\x5C", "ⅰ纊"},
      {"full-width tilde and minus", "\x81\x60\x81\x7C", "～－"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(toUtf8(c.bytes), c.utf8);
    Encoded encoded = fromUtf8(c.utf8);
    // Stops the test here on failure, since the next line dereferences the optional bytes.
    ASSERT_TRUE(encoded);
    EXPECT_EQ(*encoded.bytes, c.bytes);
  }
}

TEST(Cp932, NecSelectedIbmExtensionsDecodeToTheSameCharacters) {
  // Windows writes the IBM codes for these; the NEC-selected row reads as the same text.
  EXPECT_EQ(toUtf8("\xED\x40"), "纊");
  // This character does not round trip by bytes: ED 40 is read, but FA 5C is written.
  EXPECT_EQ(*fromUtf8("纊").bytes, "\xFA\x5C");
}

TEST(Cp932, TextTheCodePageCannotHoldFailsAndNamesTheCharacter) {
  const struct {
    const char* utf8;
    char32_t offending;
  } cases[] = {{"abc😀", U'😀'}, {"한글", U'한'}, {"naïve", U'ï'}, {"x€", U'€'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    Encoded encoded = fromUtf8(c.utf8);
    EXPECT_FALSE(encoded);
    EXPECT_FALSE(encoded.bytes.has_value());
    // The first character without a code is the one named: "한글" has two of them and reports 한.
    EXPECT_EQ(encoded.unencodable, c.offending);
  }
  EXPECT_THROW(literal("😀"), std::logic_error);
}

TEST(Cp932, UndefinedOrCutSequencesDrawAsReplacementCharacters) {
  EXPECT_EQ(toUtf8("A\x82"), "A\xEF\xBF\xBD");  // lead byte without its trail
  // The literal is split because B is a hexadecimal digit and would otherwise become part of the
  // \xFF escape. The B must survive: decoding goes on after a bad byte.
  EXPECT_EQ(toUtf8("\xFF"
                   "B"),
            "\xEF\xBF\xBD"
            "B");  // no such byte in the code page
}

}  // namespace
}  // namespace tuvo::text
