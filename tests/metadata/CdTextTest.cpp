// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CD-Text as discs and sheets carry it: raw packs in several language blocks (a Japanese one in
// MS-JIS with ① and a trail byte 0x5C), a CDTEXTFILE beside a sheet, and the sheet's own lines
// in UTF-8 or in code page 932.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/DriveSetting.h"
#include "metadata/CdText.h"
#include "platform/text/Cp932.h"
#include "support/CdTextPacks.h"
#include "support/DemoDisc.h"
#include "support/TempFolder.h"

namespace tuvo::metadata {
namespace {

using tuvo::testing::TempFolder;
using tuvo::testing::writeFile;

using tuvo::testing::PackWriter;
using tuvo::text::literal;

TEST(CdText, EveryLanguageBlockOfTheRawPacksInItsOwnCode) {
  PackWriter writer;
  writer.block(0, 0x00, 0x09, {"Caf\xE9 Album", "Morning", "\t", "Night"},
               {"The Band", "", "", ""});
  // ① is 87 40 and 表 is 95 5C in code page 932.
  writer.block(1, 0x80, 0x69, {literal("①の表"), literal("朝"), literal("夜")},
               {literal("バンド"), "", ""});
  for (bool header : {false, true}) {
    SCOPED_TRACE(header);
    auto blocks = cdTextFromPacks(writer.bytes(header));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].source, "CD-Text (English)");
    EXPECT_EQ(blocks[0].title, "Café Album");
    EXPECT_EQ(blocks[0].artist, "The Band");
    EXPECT_EQ(blocks[0].trackTitles, (std::vector<std::string>{"Morning", "Morning", "Night"}));
    EXPECT_EQ(blocks[1].source, "CD-Text (日本語)");
    EXPECT_EQ(blocks[1].title, "①の表");
    EXPECT_EQ(blocks[1].artist, "バンド");
    EXPECT_EQ(blocks[1].trackTitles, (std::vector<std::string>{"朝", "夜"}));
  }
  // A pack that fails its check is left out, not read as garbage.
  writer.corruptLast();
  auto blocks = cdTextFromPacks(writer.bytes(false));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1].source, "CD-Text (language 0)");  // its size information is gone
}

// Packs written out byte by byte with their checksums: CRC-16 with the polynomial
// x^16 + x^12 + x^5 + 1 over the first 16 bytes, inverted (the "123456789" check of that CRC is
// 0xCE3C). Worked outside this program, so a wrong checksum here cannot agree with itself.
TEST(CdText, PacksWithTheChecksumsADiscCarries) {
  const std::string packs =
      std::string(
          "\x80\x00\x00\x00"
          "Album\0One\0\0\0"
          "\x3A\x7B",
          18) +
      std::string("\x8F\x00\x01\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x42\xF9", 18) +
      std::string("\x8F\x01\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xD6\xAA", 18) +
      std::string("\x8F\x02\x03\x00\x00\x00\x00\x00\x09\x00\x00\x00\x00\x00\x00\x00\x17\xE7", 18);
  const std::vector<std::uint8_t> bytes(packs.begin(), packs.end());
  EXPECT_EQ(cdTextPackCrc(bytes.data()), 0x3A7B);
  auto blocks = cdTextFromPacks(bytes);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].source, "CD-Text (English)");
  EXPECT_EQ(blocks[0].title, "Album");
  EXPECT_EQ(blocks[0].trackTitles, std::vector<std::string>{"One"});
}

// Found by fuzzing: a keyword with only blanks after it, and track numbers no disc has.
TEST(CdText, ASheetsOddLinesAreLeftOut) {
  TempFolder folder;
  writeFile(folder.file("odd.cue"),
            "TITLE   \r\nTITLE \"Album\"\r\n  TRACK -1 AUDIO\r\n    TITLE \"never\"\r\n"
            "  TRACK 4000000000 AUDIO\r\n    TITLE \"nor this\"\r\n"
            "  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n");
  auto found = cdTextFromSheet(folder.file("odd.cue"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].title, "Album");
  EXPECT_EQ(found[0].trackTitles, std::vector<std::string>{"One"});
}

TEST(CdText, SheetsInUtf8OrCodePage932AndTheirCdTextFile) {
  TempFolder folder;
  const std::string body =
      "TITLE \"①の表\"\r\nPERFORMER \"バンド\"\r\nFILE \"disc.bin\" BINARY\r\n"
      "  TRACK 01 AUDIO\r\n    TITLE \"朝\"\r\n    INDEX 01 00:00:00\r\n"
      "  TRACK 02 AUDIO\r\n    TITLE \"夜\"\r\n    PERFORMER \"Guest\"\r\n"
      "    INDEX 01 00:03:00\r\n";
  writeFile(folder.file("utf8.cue"), "\xEF\xBB\xBF" + body);
  writeFile(folder.file("cp932.cue"), literal(body));
  for (const char* sheet : {"utf8.cue", "cp932.cue"}) {
    SCOPED_TRACE(sheet);
    auto found = cdTextFromSheet(folder.file(sheet));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].title, "①の表");
    EXPECT_EQ(found[0].artist, "バンド");
    EXPECT_EQ(found[0].trackTitles, (std::vector<std::string>{"朝", "夜"}));
    EXPECT_EQ(found[0].trackPerformers, (std::vector<std::string>{"", "Guest"}));
  }
  PackWriter writer;
  writer.block(0, 0x80, 0x69, {literal("表"), literal("朝")}, {"", ""});
  auto packs = writer.bytes(true);
  writeFile(folder.file("disc.cdt"), std::string(packs.begin(), packs.end()));
  writeFile(folder.file("packs.cue"), "CDTEXTFILE \"disc.cdt\"\r\n" + body);
  auto found = cdTextFromSheet(folder.file("packs.cue"));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].title, "表");
  EXPECT_EQ(found[1].source, "CD-Text (cue sheet)");
}

TEST(CdText, TheBlocksOfATocImageAsLibcdioReadsThem) {
  TempFolder folder;
  tuvo::testing::makeDemoDisc(folder.path(), "--seconds 3,4 --name disc");
  writeFile(folder.file("disc.toc"),
            "CD_DA\nCD_TEXT {\n  LANGUAGE_MAP { 0 : EN }\n  LANGUAGE 0 {\n"
            "    TITLE \"Toc Album\"\n    PERFORMER \"Toc Band\"\n  }\n}\n"
            "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"First\"\n  }\n}\n"
            "FILE \"disc.bin\" 0 00:03:00\n"
            "TRACK AUDIO\nCD_TEXT {\n  LANGUAGE 0 {\n    TITLE \"Second\"\n  }\n}\n"
            "FILE \"disc.bin\" 00:03:00 00:04:00\n");
  auto disc = tuvo::app::discSnapshot(folder.file("disc.toc"), diagnostics::standardError());
  ASSERT_TRUE(disc) << diagnostics::describe(disc.problem());
  auto found = cdTextOf(*disc);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].source, "CD-Text (English)");
  EXPECT_EQ(found[0].title, "Toc Album");
  EXPECT_EQ(found[0].artist, "Toc Band");
  EXPECT_EQ(found[0].trackTitles, (std::vector<std::string>{"First", "Second"}));
}

}  // namespace
}  // namespace tuvo::metadata
