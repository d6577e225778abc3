// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program editor of the options dialog.
#include "catalogue/CatalogueRules.h"
#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

// Twelve tracks, track t lasting t minutes: 78:00 and 0 sectors, key "4EC".
class ProgramEditorTest : public PlayerFixture {
 protected:
  // Puts in a disc with the given stored program and opens the program page on it. An empty
  // program writes no catalogue file, so the disc is then a new one.
  void load(const std::string& program, int tracks = 12) {
    std::vector<long> lengths;
    long total = 0;
    for (int t = 1; t <= tracks; ++t) {
      lengths.push_back(long(t) * 60 * 75);
      total += lengths.back();
    }
    // The key depends on the total time and the track count, so it is worked out for each disc; a
    // section under another key would not be found. Twelve tracks give 1 + 2 + ... + 12 = 78
    // minutes.
    key = catalogue::makeDiscKey(audio::discTimeOfSectors(total), tracks);
    if (!program.empty())
      writeFile(folder.file("TUVO.DAT"), "[" + key + "]\r\nTitle=Disc\r\nPR=" + program + "\r\n");
    drive->insertDisc(lengths);
    start();
    // The greeting lasts 1500 ms; after it track 1 is selected and the options open on a settled
    // panel.
    advance(1500);
    deck->pressOptions();
    deck->showOptionsPage(player::OptionsPage::Program);
  }
  // A click on a line of the track list.
  void clickTrackLine(int line) {
    // The list is entered before a line is chosen, as a user's click would do. Lines count from 0
    // and are places in the list as it stands, not track numbers.
    deck->enterEntryList();
    deck->chooseTrackLine(line);
  }
  std::vector<int> programTracks() {
    std::vector<int> tracks;
    return deck->programDraft().steps();
  }
  // The tracks not in the program, in disc order. A track is in one list or the other, so taking a
  // step moves it across.
  std::vector<int> listTracks() { return deck->programDraft().outside(); }
  std::string key;
};

TEST_F(ProgramEditorTest, StoredProgramsLoadIntoTheTwoLists) {
  // A stored program has two digits a step: "0503" is tracks 5 and 3, 5 + 3 = 8 minutes. A track
  // named a second time, or one the disc lacks such as 15 of 12, becomes an empty line, 0, which
  // adds no time and is left out when the program is stored again.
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
    EXPECT_EQ(deck->programDraftTime(), c.time);
    // No track may be lost or doubled between the lists. Empty lines are taken off because they
    // hold no track: "0303" leaves 11 tracks outside and 2 lines in the program, one of them
    // empty, so 11 + 2 - 1 = 12.
    EXPECT_EQ(int(listTracks().size() + c.program.size()) -
                  int(std::count(c.program.begin(), c.program.end(), 0)),
              c.tracks);
    if (!c.storedAgain.empty()) {
      deck->storeProgramDraft();
      EXPECT_NE(catalogue(0).find("PR=" + c.storedAgain + "\r\n"), std::string::npos)
          << catalogue(0);
    }
    stop();
    // The folder serves all the cases, so the file is removed to let each start without a
    // catalogue.
    std::remove(folder.file("TUVO.DAT").c_str());
  }
}

TEST_F(ProgramEditorTest, TracksMoveInAndOutAndUpAndDown) {
  load("");
  for (int track : {7, 2, 9}) {
    auto lines = listTracks();
    clickTrackLine(int(std::find(lines.begin(), lines.end(), track) - lines.begin()));
  }
  EXPECT_EQ(programTracks(), (std::vector<int>{7, 2, 9}));
  // Steps count from 0 here, and the one just added is chosen.
  EXPECT_EQ(deck->programDraft().chosenStep(), 2);
  EXPECT_EQ(deck->programDraftTime(), "18:00");
  EXPECT_EQ(listTracks(), (std::vector<int>{1, 3, 4, 5, 6, 8, 10, 11, 12}));
  // The line after the one taken is chosen then, as in a list box.
  EXPECT_EQ(listTracks()[std::size_t(deck->programDraft().chosenOutside())], 10);
  deck->chooseProgramStep(1);
  deck->giveBackProgramStep();  // track 2 goes back to its place
  EXPECT_EQ(programTracks(), (std::vector<int>{7, 9}));
  EXPECT_EQ(listTracks(), (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 10, 11, 12}));
  EXPECT_EQ(listTracks()[std::size_t(deck->programDraft().chosenOutside())], 10);  // kept
  // The step after the one given back moves up into its place and is chosen, here track 9.
  EXPECT_EQ(deck->programDraft().chosenStep(), 1);
  EXPECT_EQ(deck->programDraftTime(), "16:00");
  deck->moveProgramStepUp();
  EXPECT_EQ(programTracks(), (std::vector<int>{9, 7}));
  // The choice moves with the step, so pressing up or down again goes on with the same track.
  EXPECT_EQ(deck->programDraft().chosenStep(), 0);
  deck->moveProgramStepUp();  // on the first line: nothing
  EXPECT_EQ(programTracks(), (std::vector<int>{9, 7}));
  deck->moveProgramStepDown();
  deck->moveProgramStepDown();  // on the last line: nothing
  EXPECT_EQ(programTracks(), (std::vector<int>{7, 9}));
  // Track 9 is still the chosen step after the moves down, so it is the one that leaves.
  deck->giveBackProgramStep();
  EXPECT_EQ(programTracks(), (std::vector<int>{7}));
}

TEST_F(ProgramEditorTest, ClearAndLeavingWithoutStoringKeepsTheStoredProgram) {
  load("0503");
  deck->clearProgramDraft();
  EXPECT_TRUE(deck->programDraft().steps().empty());
  EXPECT_EQ(deck->programDraftTime(), "00:00");
  EXPECT_EQ(deck->programDraft().outside().size(), 12u);
  // Clearing touches the draft alone. Going to another page drops it, and coming back reads the
  // stored program again.
  deck->showOptionsPage(player::OptionsPage::Tracks);
  deck->showOptionsPage(player::OptionsPage::Program);
  EXPECT_EQ(programTracks(), (std::vector<int>{5, 3}));
}

TEST_F(ProgramEditorTest, StoringAnEmptyProgramStoresNoProgramAndSwitchesProgOff) {
  load("0503");
  // PROG has to be on first, or the check that storing an empty program switches it off would show
  // nothing.
  deck->pressProgram();
  ASSERT_TRUE(deck->modes().program);
  deck->clearProgramDraft();
  deck->storeProgramDraft();
  EXPECT_EQ(deck->storedProgram(), text::absentMarker());
  // The PR line stays in the file with the marker as its value; it is not taken out.
  EXPECT_NE(catalogue(0).find("PR=" + text::absentMarker() + "\r\n"), std::string::npos);
  EXPECT_FALSE(deck->modes().program);
}

TEST_F(ProgramEditorTest, OnlyEmptyLinesAreNoProgramAndAnEmptyLineGoesWithoutTime) {
  // Track 99 is not on the disc, so the draft starts as track 3 and an empty line.
  load("0399");
  deck->chooseProgramStep(0);
  deck->giveBackProgramStep();  // track 3 out: only the empty line stays
  EXPECT_EQ(programTracks(), std::vector<int>{0});
  deck->storeProgramDraft();
  // A draft of empty lines alone is stored just as an empty one is, with the marker and not as
  // "00".
  EXPECT_EQ(deck->storedProgram(), text::absentMarker());
  deck->chooseProgramStep(0);
  deck->giveBackProgramStep();
  EXPECT_TRUE(deck->programDraft().steps().empty());
  EXPECT_EQ(deck->programDraftTime(), "00:00");
}

TEST_F(ProgramEditorTest, StoringWhileProgIsOnRestartsItWithTheNewFirstStep) {
  load("0503");
  deck->pressProgram();
  deck->clearProgramDraft();
  clickTrackLine(8);  // track 9
  clickTrackLine(0);  // track 1
  deck->storeProgramDraft();
  EXPECT_EQ(deck->storedProgram(), "0901");
  EXPECT_TRUE(deck->modes().program);
  EXPECT_EQ(deck->trackFigure(), "09");
  // While PROG is on the buttons stand for steps, so button 1 carries track 9. The current step
  // counts from 1, unlike the lines of the editor.
  EXPECT_EQ(deck->trackButton(1).number, 9);
  EXPECT_EQ(deck->currentStep(), 1);
}

TEST_F(ProgramEditorTest, ANewDiscStoresItsTitlesBeforeTheProgram) {
  // Two tracks of one minute, 2:00 in all, whose key is "22". Nothing is stored for the disc.
  drive->insertDisc(std::vector<long>{60 * 75, 60 * 75});
  start();
  advance(1500);
  deck->pressOptions();
  // The second title set is chosen so that titles and program go to different files and each can
  // be checked alone.
  deck->chooseTitleSet(1);
  deck->showOptionsPage(player::OptionsPage::Program);
  clickTrackLine(1);
  deck->storeProgramDraft();
  const std::string absent = text::absentMarker();
  EXPECT_EQ(catalogue(1),
            "[22]\r\nTitle=22\r\nAR=" + absent + "\r\n01=" + absent + "\r\n02=" + absent + "\r\n");
  // The program goes to the first file whichever title set is shown. That file gets only PR, with
  // no titles, since those were stored with the second set.
  EXPECT_EQ(catalogue(0), "[22]\r\nPR=02\r\n");
}

}  // namespace
}  // namespace tuvo::testing
