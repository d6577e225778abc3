// The catalogue: the integer rule, disc keys, the time table and the title cache, against the
// files the original program wrote.
#include <sys/stat.h>

#include "catalogue/CatalogueRules.h"
#include "platform/mci/Mci.h"
#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

TEST(CatalogueInteger, TheIntegerRule) {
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
  for (const auto& c : cases) EXPECT_EQ(CatalogueInteger(c.text), c.value) << '"' << c.text << '"';
}

TEST(DiscKey, WorkedExamples) {
  EXPECT_EQ(MakeDiscKey(mci::packMsf(44, 37, 27), 3), "1B252C3");
  EXPECT_EQ(MakeDiscKey(mci::packMsf(58, 9, 0), 12), "93AC");
  EXPECT_EQ(MakeDiscKey(0x0A1E2D, 10), "A1E2DA");
  EXPECT_EQ(MakeDiscKey(0x0A1E2D, 16), "A1E2D10");
}

// The 3-track disc of 44:37 and 27 frames: tracks of 12:05, 15:40 and 16:50 (and some frames).
const std::vector<long> kExampleDisc = {12 * 4500 + 5 * 75 + 59, 15 * 4500 + 40 * 75 + 59,
                                        16 * 4500 + 50 * 75 + 59};

std::string exampleFile0() {
  return sjis(
      "[1B252C3]\r\nTitle=First Album\r\nAR=Sample Band\r\n01=Opening\r\n02=(未登録)\r\n"
      "03=Closing\r\nTM=MF-&0I1S\r\nPR=030102\r\n[System]\r\nTop=200\r\nLeft=312\r\n");
}
std::string exampleFile1() {
  return sjis(
      "[1B252C3]\r\nTitle=最初のアルバム\r\nAR=サンプル\r\n01=はじまり\r\n02=あいだ\r\n"
      "03=おわり\r\n[1B252C3x]\r\n02=0F1403000000000000000000\r\n");
}

class CatalogueTest : public PlayerFixture {};

TEST_F(CatalogueTest, ACatalogueOfTheOriginalProgramLoadsIntoItsPlaces) {
  writeFile(folder.file("TUVO.DAT"), exampleFile0());
  writeFile(folder.file("TUVO.DA2"), exampleFile1());
  drive->insertDisc(kExampleDisc);
  start();
  TfrmMain& m = *main;
  EXPECT_EQ(m.DiscKey, "1B252C3");
  const std::string absent = text::absentMarker();
  EXPECT_EQ(m.lstTitle,
            (std::vector<std::string>{"First Album", "Opening", absent, "Closing", "Sample Band",
                                      sjis("最初のアルバム"), sjis("はじまり"), sjis("あいだ"),
                                      sjis("おわり"), sjis("サンプル"), absent,
                                      "0F1403000000000000000000", absent}));
  EXPECT_EQ(m.ProgramList, "030102");
  EXPECT_EQ(m.TimeTable, "MF-&0I1S");
  EXPECT_EQ(m.TitleSet, 0);
  EXPECT_EQ(m.GetTitle(0), "First Album");
  m.TitleSet = 1;
  EXPECT_EQ(m.GetTitle(0), sjis("最初のアルバム"));
  EXPECT_EQ(m.GetTitle(4), sjis("サンプル"));
  m.TitleSet = 0;
  EXPECT_EQ(m.frmMain.frameTop(), 200);
  EXPECT_EQ(m.frmMain.frameLeft(), 312);
  EXPECT_EQ(m.lblMain3.caption(), "First Album");
  EXPECT_EQ(m.lblTotal.caption(), "03-44:37");
}

TEST_F(CatalogueTest, WritingTheSameValuesIntoEmptyFilesGivesTheSameBytes) {
  drive->insertDisc(kExampleDisc);
  start();
  TfrmMain& m = *main;
  // Written in the order the player writes them; the section order follows from it.
  m.WriteEntry(m.DiscKey, "Title", "First Album", 0);
  m.WriteEntry(m.DiscKey, "AR", "Sample Band", 0);
  m.WriteEntry(m.DiscKey, "01", "Opening", 0);
  m.WriteEntry(m.DiscKey, "02", text::absentMarker(), 0);
  m.WriteEntry(m.DiscKey, "03", "Closing", 0);
  m.WriteEntry(m.DiscKey, "TM", m.TimeTable, 0);
  m.WriteEntry(m.DiscKey, "PR", "030102", 0);
  m.WriteEntry("System", "Top", "200", 0);
  m.WriteEntry("System", "Left", "312", 0);
  for (auto [key, title] : {std::pair{"Title", "最初のアルバム"},
                            {"AR", "サンプル"},
                            {"01", "はじまり"},
                            {"02", "あいだ"},
                            {"03", "おわり"}}) {
    m.WriteEntry(m.DiscKey, key, sjis(title), 1);
  }
  m.WriteEntry(m.DiscKey + "x", "02", "0F1403000000000000000000", 1);
  EXPECT_EQ(catalogue(0), exampleFile0());
  EXPECT_EQ(catalogue(1), exampleFile1());
}

TEST_F(CatalogueTest, ANewDiscGetsItsTimeTableFromTheDriveAndAStoredOneIsKept) {
  drive->insertDisc(kExampleDisc);
  start();
  EXPECT_EQ(main->TimeTable, "MF-&0I1S");
  EXPECT_EQ(main->TrackTime(0), "44:37");  // frames dropped, not rounded
  EXPECT_EQ(main->ProgramList, text::absentMarker());
  EXPECT_EQ(catalogue(0).find("TM="), std::string::npos);  // built, not written
  // A stored table wins over what the drive says now, and an entry beyond a short one is 00:00.
  writeFile(folder.file("TUVO.DAT"), "[1B252C3]\r\nTM=MF-&\x85!\r\n");
  changeDisc(kExampleDisc);
  EXPECT_EQ(main->TimeTable, "MF-&\x85!");
  EXPECT_EQ(main->TrackTime(1), "12:05");
  EXPECT_EQ(main->TrackTime(2), "100:00");
  EXPECT_EQ(main->TrackTime(3), "00:00");
}

TEST_F(CatalogueTest, TheCacheLayoutForTwoThreeAndFiftyTracks) {
  for (int tracks : {2, 3, 50}) {
    SCOPED_TRACE(tracks);
    std::string file0, file1;
    std::string key = MakeDiscKey(mci::msfOfFrames(long(tracks) * 60 * 75), tracks);
    for (int t = 1; t <= tracks; ++t) {
      file0 += TwoDigits(t) + "=main " + std::to_string(t) + "\r\n";
      file1 += TwoDigits(t) + "=sub " + std::to_string(t) + "\r\n";
    }
    writeFile(folder.file("TUVO.DAT"), "[" + key + "]\r\nTitle=M\r\nAR=MA\r\n" + file0);
    writeFile(folder.file("TUVO.DA2"), "[" + key + "]\r\nTitle=S\r\nAR=SA\r\n" + file1 + "[" + key +
                                           "x]\r\n" + TwoDigits(tracks) +
                                           "=010203000000000000000000\r\n");
    std::vector<long> lengths(std::size_t(tracks), 60 * 75);
    if (main) {
      changeDisc(lengths);
    } else {
      drive->insertDisc(lengths);
      start();
    }
    const std::vector<std::string>& cache = main->lstTitle;
    std::size_t n = std::size_t(tracks);
    ASSERT_EQ(cache.size(), 3 * n + 4);
    EXPECT_EQ(cache[0], "M");
    EXPECT_EQ(cache[n], "main " + std::to_string(tracks));
    EXPECT_EQ(cache[n + 1], "MA");
    EXPECT_EQ(cache[n + 2], "S");
    EXPECT_EQ(cache[2 * n + 2], "sub " + std::to_string(tracks));
    EXPECT_EQ(cache[2 * n + 3], "SA");
    EXPECT_EQ(cache[2 * n + 4], text::absentMarker());  // mark of track 1
    EXPECT_EQ(cache[3 * n + 3], "010203000000000000000000");
  }
}

TEST_F(CatalogueTest, ValuesAreWrittenAsGivenAndLongOnesReadBackCut) {
  drive->insertDisc(kExampleDisc);
  start();
  TfrmMain& m = *main;
  m.WriteEntry(m.DiscKey, "01", "tm", 0);  // a title typed as "tm" is a title
  std::string longTitle(1100, 'x');
  m.WriteEntry(m.DiscKey, "02", "  " + longTitle + "  ", 0);
  EXPECT_EQ(m.ReadEntry(m.DiscKey, "01"), "tm");
  EXPECT_EQ(m.ReadEntry(m.DiscKey, "02"), longTitle.substr(0, 1023));
  EXPECT_EQ(m.ReadEntry(m.DiscKey, "03"), text::absentMarker());
  EXPECT_EQ(m.ReadIntEntry("System", "Top"), -1);
}

TEST_F(CatalogueTest, ARefusedWriteNamesTheFileAndLeavesItAsItWas) {
  drive->insertDisc(kExampleDisc);
  start();
  writeFile(folder.file("TUVO.DA2"), exampleFile1());
  chmod(folder.file("TUVO.DA2").c_str(), 0444);
  try {
    main->WriteEntry("1B252C3x", "01", "000000000000000000000000", 1);
    FAIL();
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()), folder.file("TUVO.DA2") + sjis(" に書き込めません"));
  }
  EXPECT_EQ(catalogue(1), exampleFile1());
}

}  // namespace
}  // namespace tuvo::testing
