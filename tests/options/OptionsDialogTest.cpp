// The options dialog: opening, tabs, widths, the track list and its selections.
#include <QWidget>

#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"
#include "support/Screenshot.h"

namespace tuvo::testing {
namespace {

// Drives the main panel and the options dialog together over the fixture's drive, then reads back
// the widgets and the commands the drive was sent. A test normally calls load, which puts in a
// disc and starts the player, then advances the time past the ready pause before it clicks BtnOpt;
// the test of the ready pause leaves that wait out. Clicks on either window change state the other
// one shows, so the checks move between main and dialog().
class OptionsDialogTest : public PlayerFixture {
 protected:
  // Lengths are in frames, 75 to the second, so a track is 271 * 75 = 20325 frames. The disc goes
  // in before start, so that the player finds it when it comes up.
  void load(int tracks) {
    drive->insertDisc(std::vector<long>(std::size_t(tracks), 271 * 75));  // 4:31 each
    start();
  }
  TfrmSub& dialog() { return *sub; }
};

// start leaves the power on, so the first call meets a missing disc and the second, after btnPow,
// meets the power off as well. The handler is called directly, which tests its own refusal and not
// just the state of the button.
TEST_F(OptionsDialogTest, NothingOpensWithThePowerOffOrWithoutADisc) {
  start();
  main->BtnOptClick();
  EXPECT_FALSE(dialog().frmSub.showing());
  click(main->btnPow);
  main->BtnOptClick();
  EXPECT_FALSE(dialog().frmSub.showing());
}

TEST_F(OptionsDialogTest, OptInTheReadyPauseSelectsTrackOneThenOpensOnTheRunTab) {
  load(12);
  click(main->BtnOpt);
  EXPECT_EQ(main->lblMain0.text(), "01");
  EXPECT_EQ(main->lblT_No[1]->color(), widgets::clRed);
  ASSERT_TRUE(dialog().frmSub.showing());
  EXPECT_EQ(dialog().TabControl1.tabIndex(), 0);
  EXPECT_EQ(dialog().lstMain2.count(), 12);
  EXPECT_EQ(dialog().lstMain2.item(6), sjis("07 [04:31] (未登録)"));
  EXPECT_EQ(dialog().lstMain0.count(), 1);
  EXPECT_EQ(dialog().lstMain1.count(), 1);
  EXPECT_EQ(dialog().frmSub.outerWidth(), 264);
  EXPECT_EQ(dialog().lstMain2.height(), 184);
  EXPECT_FALSE(dialog().Edit1.enabled());
  EXPECT_FALSE(dialog().btnTouroku2.enabled());
  saveScreenshot(dialog().frmSub, "options-run-tab");
}

// The dialog opens on tab 0, so the order 1, 2, 0, 2, 1 reaches tabs 1 and 2 from both of their
// neighbours. A size or enabled state left over from the tab before would show on one of those
// visits.
TEST_F(OptionsDialogTest, TheTabsLayTheDialogOut) {
  load(6);
  advance(1500);
  click(main->BtnOpt);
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
    clickTab(dialog().TabControl1, c.tab);
    EXPECT_EQ(dialog().TabControl1.tabIndex(), c.tab);
    EXPECT_EQ(dialog().frmSub.outerWidth(), c.width);
    EXPECT_EQ(dialog().lstMain2.height(), c.listHeight);
    EXPECT_EQ(dialog().Edit1.enabled(), c.edit);
    EXPECT_EQ(dialog().btnTouroku.enabled(), c.edit);
    EXPECT_EQ(dialog().lstPrg.enabled(), c.program);
    EXPECT_EQ(dialog().btnClr.enabled(), c.program);
    EXPECT_EQ(dialog().cmbTit.enabled(), c.titleSets);
    if (c.tab == 2) saveScreenshot(dialog().frmSub, "options-program-tab");
  }
}

TEST_F(OptionsDialogTest, OptAgainOnlyRaisesAndReopeningStartsAfresh) {
  load(6);
  advance(1500);
  click(main->BtnOpt);
  clickTab(dialog().TabControl1, 2);
  clickLine(dialog().lstMain2, 0);  // track 1 into the program
  click(main->BtnOpt);
  EXPECT_EQ(dialog().TabControl1.tabIndex(), 2);
  // Five of the six tracks are left because track 1 is still in the unstored program: the second
  // click on BtnOpt rebuilt nothing.
  EXPECT_EQ(dialog().lstMain2.count(), 5);
  click(dialog().Button2);
  EXPECT_FALSE(dialog().frmSub.showing());
  main->lblMain3MouseDown(widgets::MouseButton::Left);  // the set switch is refused until shown again
  EXPECT_EQ(main->TitleSet, 0);
  click(main->BtnOpt);
  EXPECT_EQ(dialog().TabControl1.tabIndex(), 0);
  EXPECT_EQ(dialog().frmSub.outerWidth(), 264);
  EXPECT_EQ(dialog().lstMain2.count(), 6);
  EXPECT_TRUE(dialog().cmbTit.enabled());
}

TEST_F(OptionsDialogTest, TheRunTabPlaysTheChosenTrackOnlyWhileProgIsOff) {
  writeFile(folder.file("TUVO.DAT"), "[61B6]\r\nPR=0201\r\n");
  load(6);
  ASSERT_EQ(main->DiscKey, "61B6");  // 27:06 and 0 frames, 6 tracks
  advance(1500);
  click(main->BtnOpt);
  clickLine(dialog().lstMain2, 4);
  EXPECT_EQ(main->lblMain0.text(), "05");
  EXPECT_EQ(main->lblMode.caption(), "Play");
  EXPECT_EQ(commands().back(), "play from 00000005");
  click(main->btnProg);
  // Drops whatever switching Prog on sent to the drive, so that the empty check below covers the
  // list click alone.
  drive->clearCommands();
  clickLine(dialog().lstMain2, 2);
  EXPECT_EQ(main->lblMain0.text(), "02");  // program step 1, not the line
  EXPECT_TRUE(commands().empty());
}

TEST_F(OptionsDialogTest, OnlyTheListClickedLastKeepsASelection) {
  load(6);
  advance(1500);
  click(main->BtnOpt);
  clickLine(dialog().lstMain2, 3);
  clickLine(dialog().lstMain1, 0);
  EXPECT_EQ(dialog().lstMain2.itemIndex(), -1);
  EXPECT_EQ(dialog().lstMain0.itemIndex(), -1);
  EXPECT_EQ(dialog().lstMain1.itemIndex(), 0);
}

TEST_F(OptionsDialogTest, ThePanelClosesTheDialogWhenItClears) {
  load(6);
  advance(1500);
  // The unary plus turns each lambda into a plain function pointer. Two lambdas have two different
  // types, and the braced list needs one common type.
  for (auto clear :
       {+[](TfrmMain& m) { m.btnPowClick(); }, +[](TfrmMain& m) { m.bbnEjtClick(); }}) {
    click(main->BtnOpt);
    ASSERT_TRUE(dialog().frmSub.showing());
    clear(*main);
    EXPECT_FALSE(dialog().frmSub.showing());
    drive->insertDisc(std::vector<long>(6, 271 * 75));
    // The lamp is black only after the round that switched the power off. After the eject round
    // the power is still on, and a click here would switch it off.
    if (main->ShpPow.brushColor() == widgets::clBlack) click(main->btnPow);
    advance(2500);
  }
}

}  // namespace
}  // namespace tuvo::testing
