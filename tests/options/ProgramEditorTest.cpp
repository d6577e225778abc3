// The program editor on the dialog's program tab.
#include "catalogue/CatalogueRules.h"
#include "platform/mci/Mci.h"
#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

// Twelve tracks, track t lasting t minutes: 78:00 and 0 frames, key "4EC".
class ProgramEditorTest : public PlayerFixture {
 protected:
  // Writes the stored program under the key computed from this disc's own total and track count,
  // since the player looks a disc up by that key. With 12 tracks the total is 1 + 2 + ... + 12 =
  // 78 minutes; with 6 it is 21, which gives another key. The file is written before the player
  // starts. An empty program writes no file, so the disc is then an unknown one. The dialog is
  // left open on the program tab.
  void load(const std::string& program, int tracks = 12) {
    std::vector<long> lengths;
    long total = 0;
    for (int t = 1; t <= tracks; ++t) {
      lengths.push_back(long(t) * 60 * 75);
      total += lengths.back();
    }
    key = MakeDiscKey(mci::msfOfFrames(total), tracks);
    if (!program.empty())
      writeFile(folder.file("TUVO.DAT"), "[" + key + "]\r\nTitle=Disc\r\nPR=" + program + "\r\n");
    drive->insertDisc(lengths);
    start();
    advance(1500);
    click(main->BtnOpt);
    clickTab(sub->TabControl1, 2);
  }
  // A program line starts with its track number in two digits. An empty line, which stands for a
  // stored step that cannot be played, is returned as 0, a number no track has.
  std::vector<int> programTracks() {
    std::vector<int> tracks;
    for (const std::string& line : sub->lstPrg.items())
      tracks.push_back(line.empty() ? 0 : std::stoi(line.substr(0, 2)));
    return tracks;
  }
  // Expects a two-digit number at the start of each line; an empty line would make std::stoi
  // throw, as this list has no empty steps.
  std::vector<int> listTracks() {
    std::vector<int> tracks;
    for (const std::string& line : sub->lstMain2.items())
      tracks.push_back(std::stoi(line.substr(0, 2)));
    return tracks;
  }
  std::string key;
};

// A program is stored as two digits a step: "0503" is track 5, then track 3, 5 + 3 = 8 minutes. A
// repeated track ("0303") or one beyond the disc ("0315" with 12 tracks) loads as an empty line
// without time, and storing again leaves that step out.
TEST_F(ProgramEditorTest, StoredProgramsLoadIntoTheTwoLists) {
  const struct {
    std::string stored;
    int tracks;
    std::vector<int> program;
    const char* time;
    std::string storedAgain;
  } cases[] = {
      {"", 6, {}, "00:00", ""},
      {"0503", 6, {5, 3}, "08:00", "0503"},
      {"0303", 12, {3, 0}, "03:00", "03"},
      {"0315", 12, {3, 0}, "03:00", "03"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    load(c.stored, c.tracks);
    EXPECT_EQ(programTracks(), c.program);
    EXPECT_EQ(sub->lblTime.caption(), c.time);
    // A track stands in one of the two lists, not in both. For "0303" that is 11 lines in the list
    // plus 2 in the program, less 1 empty line, which makes 12.
    EXPECT_EQ(int(listTracks().size() + c.program.size()) -
                  int(std::count(c.program.begin(), c.program.end(), 0)),
              c.tracks);
    if (!c.storedAgain.empty()) {
      click(sub->btnTouroku2);
      EXPECT_NE(catalogue(0).find("PR=" + c.storedAgain + "\r\n"), std::string::npos)
          << catalogue(0);
    }
    // Both windows and the catalogue file go, so that the next round starts a new player and finds
    // nothing stored by this one.
    sub.reset();
    main.reset();
    std::remove(folder.file("TUVO.DAT").c_str());
  }
}

TEST_F(ProgramEditorTest, TracksMoveInAndOutAndUpAndDown) {
  load("");
  for (int track : {7, 2, 9}) {
    // The lines are read again for each track, because a track that moves out shifts those below
    // it. Track 9 starts at index 8, but is at index 6 once 7 and 2 have gone.
    auto lines = listTracks();
    clickLine(sub->lstMain2, int(std::find(lines.begin(), lines.end(), track) - lines.begin()));
  }
  EXPECT_EQ(programTracks(), (std::vector<int>{7, 2, 9}));
  EXPECT_EQ(sub->lstPrg.itemIndex(), 2);
  EXPECT_EQ(sub->lblTime.caption(), "18:00");
  EXPECT_EQ(listTracks(), (std::vector<int>{1, 3, 4, 5, 6, 8, 10, 11, 12}));
  doubleClickLine(sub->lstPrg, 1);  // track 2 goes back to its place
  EXPECT_EQ(programTracks(), (std::vector<int>{7, 9}));
  EXPECT_EQ(listTracks(), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 10, 11, 12}));
  // The selection stays on index 1, which now holds track 9, so the Up button below moves that
  // track.
  EXPECT_EQ(sub->lstPrg.itemIndex(), 1);
  EXPECT_EQ(sub->lblTime.caption(), "16:00");
  click(sub->btnUp);
  EXPECT_EQ(programTracks(), (std::vector<int>{9, 7}));
  EXPECT_EQ(sub->lstPrg.itemIndex(), 0);
  click(sub->btnUp);  // on the first line: nothing
  EXPECT_EQ(programTracks(), (std::vector<int>{9, 7}));
  click(sub->btnDown);
  click(sub->btnDown);  // on the last line: nothing
  EXPECT_EQ(programTracks(), (std::vector<int>{7, 9}));
  click(sub->btnLeft);
  EXPECT_EQ(programTracks(), (std::vector<int>{7}));
}

TEST_F(ProgramEditorTest, ClearAndLeavingWithoutStoringKeepsTheStoredProgram) {
  load("0503");
  click(sub->btnClr);
  EXPECT_TRUE(sub->lstPrg.items().empty());
  EXPECT_EQ(sub->lblTime.caption(), "00:00");
  EXPECT_EQ(sub->lstMain2.count(), 12);
  // Leaving the tab and coming back reads the stored program again, which drops the unstored
  // clearing.
  clickTab(sub->TabControl1, 0);
  clickTab(sub->TabControl1, 2);
  EXPECT_EQ(programTracks(), (std::vector<int>{5, 3}));
}

TEST_F(ProgramEditorTest, StoringAnEmptyProgramStoresNoProgramAndSwitchesProgOff) {
  load("0503");
  // Prog has to be on before the empty program is stored, or the black lamp at the end would prove
  // nothing.
  click(main->btnProg);
  ASSERT_EQ(main->lblProg.color(), widgets::clYellow);
  click(sub->btnClr);
  click(sub->btnTouroku2);
  EXPECT_EQ(main->ProgramList, text::absentMarker());
  EXPECT_NE(catalogue(0).find("PR=" + text::absentMarker() + "\r\n"), std::string::npos);
  EXPECT_EQ(main->lblProg.color(), widgets::clBlack);
}

TEST_F(ProgramEditorTest, OnlyEmptyLinesAreNoProgramAndAnEmptyLineGoesWithoutTime) {
  load("0399");
  doubleClickLine(sub->lstPrg, 0);  // track 3 out: only the empty line stays
  EXPECT_EQ(programTracks(), std::vector<int>{0});
  click(sub->btnTouroku2);
  EXPECT_EQ(main->ProgramList, text::absentMarker());
  // The left button takes out the selected line, so the empty line is selected first. It adds no
  // time, and removing it must not take the total below zero.
  sub->lstPrg.setItemIndex(0);
  click(sub->btnLeft);
  EXPECT_TRUE(sub->lstPrg.items().empty());
  EXPECT_EQ(sub->lblTime.caption(), "00:00");
}

TEST_F(ProgramEditorTest, StoringWhileProgIsOnRestartsItWithTheNewFirstStep) {
  load("0503");
  click(main->btnProg);
  click(sub->btnClr);
  // After the clearing all twelve tracks are listed, so index 8 is track 9. Taking it out leaves
  // the lines above in place, and index 0 is still track 1.
  clickLine(sub->lstMain2, 8);  // track 9
  clickLine(sub->lstMain2, 0);  // track 1
  click(sub->btnTouroku2);
  EXPECT_EQ(main->ProgramList, "0901");
  EXPECT_EQ(main->lblProg.color(), widgets::clYellow);
  EXPECT_EQ(main->lblMain0.text(), "09");
  EXPECT_EQ(main->lblT_No[1]->caption(), "9");
  EXPECT_EQ(main->CurStep, 1);
}

TEST_F(ProgramEditorTest, ANewDiscStoresItsTitlesBeforeTheProgram) {
  // load is not used here because it ends on the program tab, where cmbTit is disabled; the title
  // set has to be switched before going there.
  drive->insertDisc(std::vector<long>{60 * 75, 60 * 75});
  start();
  advance(1500);
  click(main->BtnOpt);
  sub->cmbTit.setItemIndex(1);
  sub->cmbTit.fireChange();
  clickTab(sub->TabControl1, 2);
  clickLine(sub->lstMain2, 1);
  click(sub->btnTouroku2);
  const std::string absent = text::absentMarker();
  // The titles go to the second file because set 1 is chosen, with the key as the disc title and
  // the absent marker for the rest. The program goes to the first file whichever set is chosen.
  EXPECT_EQ(catalogue(1),
            "[22]\r\nTitle=22\r\nAR=" + absent + "\r\n01=" + absent + "\r\n02=" + absent + "\r\n");
  EXPECT_EQ(catalogue(0), "[22]\r\nPR=02\r\n");
}

}  // namespace
}  // namespace tuvo::testing
