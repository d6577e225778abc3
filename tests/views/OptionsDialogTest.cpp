// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog: opening, tabs, widths, the track list and its selections.
#include <QtCore/qnamespace.h>

#include <QWidget>

#include "platform/text/Cp932.h"
#include "support/Screenshot.h"
#include "support/WindowsFixture.h"

namespace tuvo::testing {
namespace {

class OptionsDialogTest : public WindowsFixture {
 protected:
  // The disc goes in before start(), so the program finds it as it comes up. No time passes here:
  // a caller that wants the Ready pause over must advance the clock itself. Lengths are in
  // sectors, 75 to the second, so 271 * 75 is 4:31.
  void load(int tracks) {
    drive->insertDisc(std::vector<long>(std::size_t(tracks), 271 * 75));  // 4:31 each
    start();
  }
  views::OptionsDialog& dialog() { return *options; }
};

TEST_F(OptionsDialogTest, NothingOpensWithThePowerOffOrWithoutADisc) {
  start();
  // The power is on here but the drive is empty; the click below then switches the power off for
  // the second case. Pressing Opt on the deck itself tests the deck's own refusal, whatever state
  // the button is in.
  deck->pressOptions();
  EXPECT_FALSE(dialog().window.showing());
  click(panel->powerButton);
  deck->pressOptions();
  EXPECT_FALSE(dialog().window.showing());
}

TEST_F(OptionsDialogTest, OptInTheReadyPauseSelectsTrackOneThenOpensOnTheRunTab) {
  load(12);
  // Clicked without advancing the clock after load(), so the press falls in the Ready pause and
  // has to select track 1 itself.
  click(panel->optionsButton);
  EXPECT_EQ(panel->trackFigure.caption(), "01");
  EXPECT_EQ(panel->trackButton(1).color(), widgets::clRed);
  ASSERT_TRUE(dialog().window.showing());
  EXPECT_EQ(dialog().pages.tabIndex(), 0);
  EXPECT_EQ(dialog().trackList.count(), 12);
  EXPECT_EQ(dialog().trackList.item(6), sjis("07 [04:31] (未登録)"));
  EXPECT_EQ(dialog().titleList.count(), 1);
  EXPECT_EQ(dialog().artistList.count(), 1);
  EXPECT_EQ(dialog().window.outerWidth(), 264);
  EXPECT_EQ(dialog().trackList.height(), 184);
  EXPECT_FALSE(dialog().titleEdit.enabled());
  EXPECT_FALSE(dialog().storeProgramButton.enabled());
  saveScreenshot(dialog().window, "options-run-tab");
}

// The order of the cases matters: the program tab is entered from both other tabs and left for
// both, so a width or list height kept from the tab before would show.
TEST_F(OptionsDialogTest, TheTabsLayTheDialogOut) {
  load(6);
  advance(1500);
  click(panel->optionsButton);
  const struct {
    int tab;
    int width;
    int listHeight;
    bool edit, program, titleSets;
  } cases[] = {{1, 264, 160, true, false, true},
               {2, 489, 184, false, true, false},
               {0, 264, 184, false, false, true},
               {2, 489, 184, false, true, false},
               {1, 264, 160, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    clickTab(dialog().pages, c.tab);
    EXPECT_EQ(dialog().pages.tabIndex(), c.tab);
    EXPECT_EQ(dialog().window.outerWidth(), c.width);
    EXPECT_EQ(dialog().trackList.height(), c.listHeight);
    EXPECT_EQ(dialog().titleEdit.enabled(), c.edit);
    EXPECT_EQ(dialog().storeTitleButton.enabled(), c.edit);
    EXPECT_EQ(dialog().programList.enabled(), c.program);
    EXPECT_EQ(dialog().clearProgramButton.enabled(), c.program);
    EXPECT_EQ(dialog().titleSetChoice.enabled(), c.titleSets);
    if (c.tab == 2) saveScreenshot(dialog().window, "options-program-tab");
  }
}

TEST_F(OptionsDialogTest, OptAgainOnlyRaisesAndReopeningStartsAfresh) {
  load(6);
  advance(1500);
  click(panel->optionsButton);
  clickTab(dialog().pages, 2);
  clickLine(dialog().trackList, 0);  // track 1 into the program
  // Five lines rather than six show that the second press kept the page and the draft, in which
  // track 1 has left the list.
  click(panel->optionsButton);
  EXPECT_EQ(dialog().pages.tabIndex(), 2);
  EXPECT_EQ(dialog().trackList.count(), 5);
  click(dialog().closeButton);
  EXPECT_FALSE(dialog().window.showing());
  press(panel->titleLine, Qt::LeftButton);  // the set switch is refused until shown again
  EXPECT_EQ(deck->titleSet(), 0);
  click(panel->optionsButton);
  EXPECT_EQ(dialog().pages.tabIndex(), 0);
  EXPECT_EQ(dialog().window.outerWidth(), 264);
  EXPECT_EQ(dialog().trackList.count(), 6);
  EXPECT_TRUE(dialog().titleSetChoice.enabled());
}

TEST_F(OptionsDialogTest, TheRunTabPlaysTheChosenTrackOnlyWhileProgIsOff) {
  // Written before load() so that it is there when the program starts. The section has to carry
  // this disc's key, which the assertion below confirms; PR=0201 is track 2, then track 1.
  writeFile(folder.file("TUVO.DAT"), "[61B6]\r\nPR=0201\r\n");
  load(6);
  ASSERT_EQ(deck->discKey(), "61B6");  // 27:06 and 0 sectors, 6 tracks
  advance(1500);
  click(panel->optionsButton);
  clickLine(dialog().trackList, 4);
  EXPECT_EQ(panel->trackFigure.caption(), "05");
  EXPECT_EQ(panel->modeText.caption(), "Play");
  EXPECT_EQ(commands().back(), "play from 00000005");
  click(panel->programSwitch);
  // Drops what the Prog switch itself sent, so that the empty list below speaks for the line click
  // alone.
  clearCommands();
  clickLine(dialog().trackList, 2);
  EXPECT_EQ(panel->trackFigure.caption(), "02");  // program step 1, not the line
  EXPECT_TRUE(commands().empty());
}

TEST_F(OptionsDialogTest, OnlyTheListClickedLastKeepsASelection) {
  load(6);
  advance(1500);
  click(panel->optionsButton);
  clickLine(dialog().trackList, 3);
  clickLine(dialog().artistList, 0);
  EXPECT_EQ(dialog().trackList.itemIndex(), -1);
  EXPECT_EQ(dialog().titleList.itemIndex(), -1);
  EXPECT_EQ(dialog().artistList.itemIndex(), 0);
}

TEST_F(OptionsDialogTest, ThePanelClosesTheDialogWhenItClears) {
  load(6);
  advance(1500);
  for (widgets::Control* clear : {static_cast<widgets::Control*>(&panel->powerButton),
                                  static_cast<widgets::Control*>(&panel->ejectButton)}) {
    click(panel->optionsButton);
    ASSERT_TRUE(dialog().window.showing());
    click(*clear);
    EXPECT_FALSE(dialog().window.showing());
    // Puts a disc back for the next round. Only the power button leaves the power off, so after
    // eject the switch must not be clicked again; the wait then covers loading and greeting.
    drive->insertDisc(std::vector<long>(6, 271 * 75));
    if (!deck->powerOn()) click(panel->powerButton);
    advance(2500);
  }
}

TEST_F(OptionsDialogTest, TypingAndEnterStoreTheChosenEntryAndTheCodePageIsGuarded) {
  load(3);
  advance(1500);
  click(panel->optionsButton);
  clickTab(dialog().pages, 1);
  EXPECT_EQ(dialog().titleList.itemIndex(), 0);  // the disc title is chosen first
  clickLine(dialog().artistList, 0);
  EXPECT_EQ(dialog().titleList.itemIndex(), -1);
  typeInto(dialog().titleEdit, "サンプル");
  pressEnter(dialog().titleEdit);
  // The file holds code page 932 bytes, so the expected text is converted before the search.
  EXPECT_NE(catalogue(0).find("AR=" + sjis("サンプル") + "\r\n"), std::string::npos);
  // With an artist stored but no title, the title line shows the disc's key instead of the absent
  // marker.
  EXPECT_EQ(dialog().titleList.item(0), deck->discKey());
  EXPECT_EQ(dialog().artistList.itemIndex(), -1);
  clickLine(dialog().trackList, 1);
  EXPECT_EQ(dialog().titleEdit.text(), text::absentMarker());
  typeInto(dialog().titleEdit, "Noon");
  click(dialog().storeTitleButton);
  EXPECT_EQ(dialog().trackList.item(1), "02 [04:31] Noon");
  EXPECT_EQ(panel->titleLine.caption(), "Noon");
  clickLine(dialog().titleList, 0);
  typeInto(dialog().titleEdit, "x😀");
  advance(2000);  // the panel's ticks redraw the dialog meanwhile
  // Taken just before the click, so the comparison shows that a title with one character outside
  // the code page leaves the whole file as it was.
  std::string before = catalogue(0);
  click(dialog().storeTitleButton);
  EXPECT_EQ(catalogue(0), before);
  ASSERT_FALSE(errors().empty());
  EXPECT_NE(errors().back().find("U+1F600"), std::string::npos);
}

TEST_F(OptionsDialogTest, TheProgramEditorsListsFollowClicksAndButtons) {
  load(6);
  advance(1500);
  click(panel->optionsButton);
  clickTab(dialog().pages, 2);
  clickLine(dialog().trackList, 4);  // track 5
  clickLine(dialog().trackList, 1);  // track 2
  EXPECT_EQ(dialog().programList.items(),
            (std::vector<std::string>{sjis("05 [04:31] (未登録)"), sjis("02 [04:31] (未登録)")}));
  EXPECT_EQ(dialog().programList.itemIndex(), 1);
  EXPECT_EQ(dialog().trackList.count(), 4);
  // Two steps of 4:31 are 542 seconds, or 09:02.
  EXPECT_EQ(dialog().programTime.caption(), "09:02");
  click(dialog().stepUpButton);
  EXPECT_EQ(dialog().programList.item(0), sjis("02 [04:31] (未登録)"));
  doubleClickLine(dialog().programList, 1);  // track 5 goes back
  EXPECT_EQ(dialog().programList.count(), 1);
  EXPECT_EQ(dialog().trackList.item(3), sjis("05 [04:31] (未登録)"));
  click(dialog().storeProgramButton);
  EXPECT_EQ(deck->storedProgram(), "02");
  click(dialog().clearProgramButton);
  EXPECT_EQ(dialog().programList.count(), 0);
  EXPECT_EQ(dialog().programTime.caption(), "00:00");
  // A double click on a track line adds that line only, not the one that moves into its row.
  doubleClickLine(dialog().trackList, 2);  // track 3
  EXPECT_EQ(dialog().programList.items(), (std::vector<std::string>{sjis("03 [04:31] (未登録)")}));
}

TEST_F(OptionsDialogTest, TheWindowsCloseBoxPutsLookedUpTitlesBackAsCloseDoes) {
  load(3);
  advance(1500);
  click(panel->optionsButton);
  clickTab(dialog().pages, 1);
  // Fills the editor without storing anything; the first entry is the disc's title.
  deck->fillLookedUpTitles({"Looked up", "", "", "", ""});
  EXPECT_EQ(dialog().titleList.item(0), "Looked up");
  dialog().window.close();
  EXPECT_FALSE(dialog().window.showing());
  // Asks the deck rather than the list, since the closed dialog's lines would not prove that the
  // title itself was put back.
  EXPECT_EQ(deck->title(0), text::absentMarker());
}

}  // namespace
}  // namespace tuvo::testing
