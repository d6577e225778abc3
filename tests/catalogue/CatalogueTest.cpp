// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue: the integer rule, disc keys, the time table and a disc's entry, against the
// files the original program wrote.
#include <sys/stat.h>

#include "audio/device/Mci.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueRules.h"
#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

// Text that breaks the rule gives -1, so a caller can't tell it from a real -1, and the
// "$FFFFFFFF" row would pass either way. The overflow rows are sharper: cut to 32 bits,
// "$100000000" would give 0 and "2147483648" would give INT32_MIN.
TEST(catalogueInteger, TheIntegerRule) {
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"0x20", 32},
      {" 12", 12},
      {"12px", -1},
      {"", -1},
      {"$FFFFFFFF", -1},
      {"-$5", -1},
      {"2147483648", -1},
      {"-2147483648", INT32_MIN},
      {"+7", 7},
      {"$", -1},
      {"0x", -1},
      {"$1f", 31},
      {"0X7fffffff", INT32_MAX},
      {"$100000000", -1},
      {"-", -1},
      {"200", 200},
      {"-5", -5},
      {"1 2", -1},
      {"$0000000010", 16},
  };
  // The text is printed in quotes on a failure, so that an empty one or a leading blank can be
  // seen.
  for (const auto& c : cases)
    EXPECT_EQ(catalogue::catalogueInteger(c.text), c.value) << '"' << c.text << '"';
}

// The key is upper-case hex with leading zeros dropped: sectors, seconds, minutes, then the track
// count. 27, 37 and 44 are 1B, 25 and 2C, and 3 tracks add "3". With no sectors, 58:09 is 00 09
// 3A, which shrinks to "93A" before the C of 12 tracks.
TEST(DiscKey, WorkedExamples) {
  EXPECT_EQ(catalogue::makeDiscKey(audio::packMsf(44, 37, 27), 3), "1B252C3");
  EXPECT_EQ(catalogue::makeDiscKey(audio::packMsf(58, 9, 0), 12), "93AC");
  // The count isn't padded either: 10 tracks add one digit, "A", and 16 add two, "10".
  EXPECT_EQ(catalogue::makeDiscKey(0x0A1E2D, 10), "A1E2DA");
  EXPECT_EQ(catalogue::makeDiscKey(0x0A1E2D, 16), "A1E2D10");
}

// The 3-track disc of 44:37 and 27 sectors: tracks of 12:05, 15:40 and 16:50 (and some sectors).
const std::vector<long> kExampleDisc = {12 * 4500 + 5 * 75 + 59, 15 * 4500 + 40 * 75 + 59,
                                        16 * 4500 + 50 * 75 + 59};

// Track 2 holds the absent marker as a stored value, unlike a key that is missing altogether.
std::string exampleFile0() {
  return sjis(
      "[1B252C3]\r\nTitle=First Album\r\nAR=Sample Band\r\n01=Opening\r\n02=(未登録)\r\n"
      "03=Closing\r\nTM=MF-&0I1S\r\nPR=030102\r\n[System]\r\nTop=200\r\nLeft=312\r\n");
}
// The section named by the key with an "x" after it holds the marks, by track number; only track 2
// has one here.
std::string exampleFile1() {
  return sjis(
      "[1B252C3]\r\nTitle=最初のアルバム\r\nAR=サンプル\r\n01=はじまり\r\n02=あいだ\r\n"
      "03=おわり\r\n[1B252C3x]\r\n02=0F1403000000000000000000\r\n");
}

class CatalogueTest : public PlayerFixture {
 protected:
  // Works on the fixture's folder directly, so a test can use the catalogue without starting the
  // deck.
  tuvo::catalogue::Catalogue folderFiles() {
    return tuvo::catalogue::Catalogue(folder.path() + "/");
  }
  // A missing key comes back as the absent marker, the same text that may be stored for an
  // untitled track.
  std::string read(tuvo::catalogue::Catalogue& files, int file, const std::string& section,
                   const std::string& key) {
    return files.profile().readString(files.file(file), section, key, text::absentMarker());
  }
};

// Both files are in place before the deck starts with the disc in, since that is when its entry is
// looked up.
TEST_F(CatalogueTest, ACatalogueOfTheOriginalProgramLoadsIntoItsPlaces) {
  writeFile(folder.file("TUVO.DAT"), exampleFile0());
  writeFile(folder.file("TUVO.DA2"), exampleFile1());
  drive->insertDisc(kExampleDisc);
  start();
  const player::Player& p = *deck;
  EXPECT_EQ(p.discKey(), "1B252C3");
  const std::string absent = text::absentMarker();
  std::vector<std::string> first, second;
  // Index 0 is the disc's title, 1 to 3 are the tracks and 4, one past the last track, is the
  // artist.
  for (int i = 0; i <= 4; ++i) {
    first.push_back(p.titleOf(0, i));
    second.push_back(p.titleOf(1, i));
  }
  EXPECT_EQ(first,
            (std::vector<std::string>{"First Album", "Opening", absent, "Closing", "Sample Band"}));
  EXPECT_EQ(second, (std::vector<std::string>{sjis("最初のアルバム"), sjis("はじまり"),
                                              sjis("あいだ"), sjis("おわり"), sjis("サンプル")}));
  // Tracks 1 and 3 have no line in the marks section, and a missing mark reads as the absent
  // marker too.
  EXPECT_EQ(p.mark(1), absent);
  EXPECT_EQ(p.mark(2), "0F1403000000000000000000");
  EXPECT_EQ(p.mark(3), absent);
  EXPECT_EQ(p.storedProgram(), "030102");
  EXPECT_EQ(p.timeTable(), "MF-&0I1S");
  EXPECT_EQ(p.titleSet(), 0);
  EXPECT_EQ(p.title(0), "First Album");
  EXPECT_EQ(deck->storedTop(), 200);
  EXPECT_EQ(deck->storedLeft(), 312);
  EXPECT_EQ(p.titleLine(), "First Album");
  EXPECT_EQ(p.totalFigures(), "03-44:37");
}

// Bytes are compared, not values, so line ends, key order and section order all count.
TEST_F(CatalogueTest, WritingTheSameValuesIntoEmptyFilesGivesTheSameBytes) {
  tuvo::catalogue::Catalogue files = folderFiles();
  const std::string key = "1B252C3";
  // Written one by one in the order the player writes them; the section order follows from it.
  for (auto [name, value] : {std::pair<std::string, std::string>{"Title", "First Album"},
                             {"AR", "Sample Band"},
                             {"01", "Opening"},
                             {"02", text::absentMarker()},
                             {"03", "Closing"},
                             {"TM", "MF-&0I1S"},
                             {"PR", "030102"}}) {
    files.write(0, {{key, name, value}});
  }
  files.write(0, {{"System", "Top", "200"}});
  files.write(0, {{"System", "Left", "312"}});
  // Only the first pair spells out its type and the bare braces take it from there. The titles
  // stay plain literals until sjis converts each one as it is written.
  for (auto [name, title] : {std::pair{"Title", "最初のアルバム"},
                             {"AR", "サンプル"},
                             {"01", "はじまり"},
                             {"02", "あいだ"},
                             {"03", "おわり"}}) {
    files.write(1, {{key, name, sjis(title)}});
  }
  files.write(1, {{key + "x", "02", "0F1403000000000000000000"}});
  EXPECT_EQ(catalogue(0), exampleFile0());
  EXPECT_EQ(catalogue(1), exampleFile1());
}

TEST_F(CatalogueTest, ANewDiscGetsItsTimeTableFromTheDriveAndAStoredOneIsKept) {
  drive->insertDisc(kExampleDisc);
  start();
  // Each character is a number plus 33: M and F (77 and 70) are 44 and 37, the disc's total, and
  // the tracks' pairs follow. The total is not the sum of the tracks' entries, which is 44:35:
  // their dropped 59 sectors each add up to 2 seconds and 27 sectors.
  EXPECT_EQ(deck->timeTable(), "MF-&0I1S");
  EXPECT_EQ(deck->trackTime(0), "44:37");  // sectors dropped, not rounded
  EXPECT_EQ(deck->storedProgram(), text::absentMarker());
  EXPECT_EQ(catalogue(0).find("TM="), std::string::npos);  // built, not written
  // A stored table wins over what the drive says now, and an entry beyond a short one is 00:00.
  writeFile(folder.file("TUVO.DAT"), "[1B252C3]\r\nTM=MF-&\x85!\r\n");
  // The same disc gives the same key, so this second reading finds the section just written.
  changeDisc(kExampleDisc);
  EXPECT_EQ(deck->timeTable(), "MF-&\x85!");
  EXPECT_EQ(deck->trackTime(1), "12:05");
  // Byte 0x85 is 133, less 33 is 100, so minutes may pass 99. The table ends with this pair,
  // leaving nothing for track 3.
  EXPECT_EQ(deck->trackTime(2), "100:00");
  EXPECT_EQ(deck->trackTime(3), "00:00");
}

// Two tracks is the least that keeps the first and last marks apart, and fifty needs two-digit
// numbers with a tens digit other than 0.
TEST_F(CatalogueTest, ADiscsEntryForTwoThreeAndFiftyTracks) {
  tuvo::catalogue::Catalogue files = folderFiles();
  for (int tracks : {2, 3, 50}) {
    SCOPED_TRACE(tracks);
    std::string file0, file1;
    std::string key =
        catalogue::makeDiscKey(audio::discTimeOfSectors(long(tracks) * 60 * 75), tracks);
    for (int t = 1; t <= tracks; ++t) {
      file0 += tuvo::catalogue::twoDigits(t) + "=main " + std::to_string(t) + "\r\n";
      file1 += tuvo::catalogue::twoDigits(t) + "=sub " + std::to_string(t) + "\r\n";
    }
    writeFile(folder.file("TUVO.DAT"), "[" + key + "]\r\nTitle=M\r\nAR=MA\r\n" + file0);
    writeFile(folder.file("TUVO.DA2"), "[" + key + "]\r\nTitle=S\r\nAR=SA\r\n" + file1 + "[" + key +
                                           "x]\r\n" + tuvo::catalogue::twoDigits(tracks) +
                                           "=010203000000000000000000\r\n");
    // One Catalogue serves all three passes while the files change under it, so it must see what
    // was written since the last pass.
    tuvo::catalogue::DiscEntry entry = files.readDiscEntry(key, tracks);
    std::size_t n = std::size_t(tracks);
    const tuvo::catalogue::TitleSet& main = entry.titleSets[0];
    const tuvo::catalogue::TitleSet& sub = entry.titleSets[1];
    ASSERT_EQ(main.trackTitles.size(), n);
    ASSERT_EQ(sub.trackTitles.size(), n);
    ASSERT_EQ(entry.marks.size(), n);
    EXPECT_EQ(main.title, "M");
    EXPECT_EQ(main.entry(tracks), "main " + std::to_string(tracks));
    EXPECT_EQ(main.entry(tracks + 1), "MA");
    EXPECT_EQ(sub.entry(0), "S");
    EXPECT_EQ(sub.entry(tracks), "sub " + std::to_string(tracks));
    EXPECT_EQ(sub.artist, "SA");
    EXPECT_EQ(main.entry(tracks + 2), "");  // nothing past the artist
    // Only the last track was given a mark, yet the list still has a place for every track.
    EXPECT_EQ(entry.marks.front(), text::absentMarker());
    EXPECT_EQ(entry.marks.back(), "010203000000000000000000");
  }
}

TEST_F(CatalogueTest, ValuesAreWrittenAsGivenAndLongOnesReadBackCut) {
  tuvo::catalogue::Catalogue files = folderFiles();
  const std::string key = "1B252C3";
  files.write(0, {{key, "01", "tm"}});  // a title typed as "tm" is a title
  std::string longTitle(1100, 'x');
  // The blanks around the value don't count towards the cut: 1023 x's come back, where cutting
  // first and trimming afterwards would leave 1021.
  files.write(0, {{key, "02", "  " + longTitle + "  "}});
  EXPECT_EQ(read(files, 0, key, "01"), "tm");
  EXPECT_EQ(read(files, 0, key, "02"), longTitle.substr(0, 1023));
  EXPECT_EQ(read(files, 0, key, "03"), text::absentMarker());
  // No System section was written, and a missing setting gives -1, just as malformed text does in
  // the integer rule.
  EXPECT_EQ(files.readIntegerSetting("Top"), -1);
}

TEST_F(CatalogueTest, ARefusedWriteNamesTheFileAndLeavesItAsItWas) {
  tuvo::catalogue::Catalogue files = folderFiles();
  writeFile(folder.file("TUVO.DA2"), exampleFile1());
  chmod(folder.file("TUVO.DA2").c_str(), 0444);
  try {
    files.write(1, {{"1B252C3x", "01", "000000000000000000000000"}});
    // FAIL leaves the test at once, so the checks below run only after a write that threw.
    FAIL();
  } catch (const std::exception& error) {
    // The message is in code page 932, hence the conversion before comparing.
    EXPECT_EQ(std::string(error.what()), folder.file("TUVO.DA2") + sjis(" に書き込めません"));
  }
  EXPECT_EQ(catalogue(1), exampleFile1());
}

}  // namespace
}  // namespace tuvo::testing
