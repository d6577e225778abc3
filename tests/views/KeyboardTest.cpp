// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the mouse does, done from the keyboard, and where the focus goes.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "platform/widgets/Color.h"
#include "support/Screenshot.h"
#include "support/WindowsFixture.h"

namespace tuvo::testing {
namespace {

class KeyboardTest : public WindowsFixture {
 protected:
  void SetUp() override {
    writeFile(folder.file("TUVO.DAT"), "[28208]\r\nTitle=Disc\r\n01=One\r\n04=Four\r\n");
    writeFile(folder.file("TUVO.DA2"), "[28208]\r\nTitle=Sub\r\n01=Uno\r\n");
    drive->insertDisc(std::vector<long>(8, 245 * 75));  // 8 tracks of 4:05
    start();
    advance(1500);  // past the greeting, track 01 selected
    QApplication::setActiveWindow(panel->window.widget());
    clearCommands();
  }

  static QWidget* focused() { return QApplication::focusWidget(); }
  // A key on whatever has the focus, as the keyboard delivers it.
  static void key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = focused() ? focused() : QApplication::activeWindow();
    ASSERT_TRUE(target);
    QTest::keyClick(target, Qt::Key(qtKey), modifiers);
  }
  void focus(widgets::Control& control) {
    QApplication::setActiveWindow(control.widget()->window());
    control.widget()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), control.widget()) << control.name();
  }
  void openOptionsPage(player::OptionsPage page) {
    click(panel->optionsButton);
    if (page != player::OptionsPage::Tracks) clickTab(options->pages, int(page));
    QApplication::setActiveWindow(options->window.widget());
  }
};

TEST_F(KeyboardTest, TheTrackButtonsAreOneTabStopMovedByTheArrowKeys) {
  focus(panel->timeFigures);
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), panel->trackButton(1).widget());
  key(Qt::Key_Tab);  // out of the group at once
  EXPECT_EQ(focused(), panel->slider.widget());
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focused(), panel->trackButton(1).widget());

  struct Move {
    int key;
    int reached;
  };
  const Move moves[] = {{Qt::Key_Right, 2}, {Qt::Key_Down, 7},  {Qt::Key_End, 20},
                        {Qt::Key_Down, 20}, {Qt::Key_Home, 1},  {Qt::Key_Left, 1},
                        {Qt::Key_Down, 6},  {Qt::Key_Up, 1},    {Qt::Key_Right, 2},
                        {Qt::Key_Right, 3}, {Qt::Key_Right, 4}, {Qt::Key_Right, 5}};
  for (const Move& move : moves) {
    key(move.key);
    EXPECT_EQ(focused(), panel->trackButton(move.reached).widget()) << move.reached;
  }
  EXPECT_TRUE(orders().empty()) << "moving never plays";
  key(Qt::Key_Space);  // plays track 5, as a click does
  EXPECT_EQ(panel->trackFigure.caption(), "05");
  EXPECT_EQ(commands().back(), "play from 00000005");
  EXPECT_EQ(panel->trackButton(5).color(), widgets::clRed);
  // Tab away and back: the group is entered where it was left.
  key(Qt::Key_Tab);
  key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focused(), panel->trackButton(5).widget());
  key(Qt::Key_Left);
  key(Qt::Key_Return);
  EXPECT_EQ(panel->trackFigure.caption(), "04");
  key(Qt::Key_Left);
  key(Qt::Key_Space, Qt::ShiftModifier);  // the right button: to track 3's mark
  EXPECT_EQ(panel->trackFigure.caption(), "03");
}

TEST_F(KeyboardTest, TheRightButtonsActionsFromTheKeyboard) {
  focus(panel->playButton);
  key(Qt::Key_Return);  // Return presses the focused button
  EXPECT_EQ(panel->modeText.caption(), "Play");
  advance(6000);
  focus(panel->stopButton);
  key(Qt::Key_Space, Qt::ShiftModifier);  // stores a mark, play goes on
  EXPECT_FALSE(deck->mark(1).empty());
  EXPECT_EQ(panel->titleLine.caption(), "- MARKED -");
  EXPECT_EQ(panel->modeText.caption(), "Play");
  advance(5000);
  clearCommands();
  focus(panel->playButton);
  key(Qt::Key_Menu);  // back to the mark, six seconds in
  advance(1000);
  EXPECT_LE(deck->shownSeconds(), 8);
  EXPECT_GE(deck->shownSeconds(), 5);
  focus(panel->nextButton);
  key(Qt::Key_Menu);  // to the next track's mark (none: its start)
  EXPECT_EQ(panel->trackFigure.caption(), "02");
  key(Qt::Key_Space);  // Space is the left button's press
  EXPECT_EQ(panel->trackFigure.caption(), "03");
}

TEST_F(KeyboardTest, SwitchesTheTimeDisplayAndTheTitleSetFromTheKeyboard) {
  focus(panel->repeatTrackSwitch);
  key(Qt::Key_Return);
  EXPECT_TRUE(deck->modes().repeatTrack);
  key(Qt::Key_Space);
  EXPECT_FALSE(deck->modes().repeatTrack);

  focus(panel->timeFigures);
  key(Qt::Key_Space);
  EXPECT_EQ(panel->timeSign.caption(), "-");
  key(Qt::Key_Return);
  EXPECT_EQ(panel->timeSign.caption(), "");

  focus(panel->titleLine);
  key(Qt::Key_Space);
  EXPECT_EQ(deck->titleSet(), 1);
  EXPECT_EQ(panel->titleLine.caption(), "Uno");
}

TEST_F(KeyboardTest, InTheListsTheArrowKeysOnlyMoveSpaceAndReturnAct) {
  openOptionsPage(player::OptionsPage::Tracks);
  focus(options->trackList);
  clearCommands();
  for (int i = 0; i < 3; ++i) key(Qt::Key_Down);
  key(Qt::Key_End);
  key(Qt::Key_Home);
  key(Qt::Key_Down);
  EXPECT_TRUE(orders().empty()) << "browsing never plays";
  key(Qt::Key_Space);
  EXPECT_EQ(panel->trackFigure.caption(), "02");
  EXPECT_EQ(options->trackList.itemIndex(), 1);

  // The title editor: each entry can be reached and chosen.
  clickTab(options->pages, 1);
  focus(options->trackList);
  const int row = options->trackList.itemIndex();
  ASSERT_NE(row, 3);
  key(Qt::Key_Home);
  for (int i = 0; i < 3; ++i) key(Qt::Key_Down);
  EXPECT_EQ(options->trackList.itemIndex(), row) << "nothing chosen on the way";
  key(Qt::Key_Space);
  EXPECT_EQ(deck->chosenEntry().line, 3);
  EXPECT_EQ(options->titleEdit.text(), "Four");
  focus(options->trackList);  // the edit box took the focus for typing: back to the list
  key(Qt::Key_PageDown);
  key(Qt::Key_Return);
  EXPECT_EQ(deck->chosenEntry().line, 7);

  // The program editor: browsing adds nothing; Return takes the line in.
  clickTab(options->pages, 2);
  focus(options->trackList);
  const std::vector<int> before = deck->programDraft().steps();
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  EXPECT_EQ(deck->programDraft().steps(), before);
  key(Qt::Key_Return);
  EXPECT_NE(deck->programDraft().steps(), before);
}

TEST_F(KeyboardTest, TheDialogsKeys) {
  openOptionsPage(player::OptionsPage::Tracks);
  focus(options->trackList);
  key(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(deck->optionsPage(), player::OptionsPage::Titles);
  key(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(deck->optionsPage(), player::OptionsPage::Program);
  key(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(deck->optionsPage(), player::OptionsPage::Titles);
  key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(deck->optionsPage(), player::OptionsPage::Tracks);
  key(Qt::Key_Tab, Qt::ControlModifier);

  focus(options->trackList);  // the edit box is the next stop
  key(Qt::Key_Tab);
  EXPECT_EQ(focused(), options->titleEdit.widget());

  key(Qt::Key_Escape);
  EXPECT_FALSE(deck->optionsShown());
  EXPECT_FALSE(options->window.showing());
}

TEST_F(KeyboardTest, TheFocusIsNeverLeftWithTheWindow) {
  // The window opened during the disc's greeting, while Pow was out of use; the focus is on Pow,
  // the first control of the tab order, once the greeting is over.
  EXPECT_EQ(panel->window.widget()->focusWidget(), panel->powerButton.widget());
  // Power off and on: the switch is off while the disc loads and has the focus back after.
  focus(panel->powerButton);
  key(Qt::Key_Space);
  ASSERT_FALSE(deck->powerOn());
  key(Qt::Key_Space);
  ASSERT_TRUE(deck->powerOn());
  advance(3000);
  QApplication::processEvents();
  EXPECT_EQ(focused(), panel->powerButton.widget());

  // A transport button switched off: the nearest control that takes the focus has it.
  focus(panel->playButton);
  deck->pressPower();  // off, as from the desktop's media keys
  QApplication::processEvents();
  ASSERT_FALSE(panel->playButton.enabled());
  ASSERT_TRUE(focused());
  EXPECT_NE(focused(), panel->window.widget());
  EXPECT_TRUE(focused()->isEnabled());

  // Top keeps the same window, shown and active, and the focus where it was.
  focus(panel->stayOnTopButton);
  const WId before = panel->window.widget()->winId();
  key(Qt::Key_Space);
  EXPECT_TRUE(deck->stayOnTop());
  EXPECT_EQ(panel->window.widget()->winId(), before);
  EXPECT_TRUE(panel->window.widget()->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), panel->window.widget());
  EXPECT_EQ(focused(), panel->stayOnTopButton.widget());
}

TEST_F(KeyboardTest, EveryFocusMarkStandsOutOnWhatIsBehindIt) {
  struct Case {
    widgets::Control* control;
    widgets::TColor behind;
  };
  const Case cases[] = {{&panel->slider, widgets::clBlack},
                        {&panel->trackButton(3), widgets::clBlue},
                        {&panel->trackButton(12), widgets::clGray},
                        {&panel->timeFigures, widgets::clBlack},
                        {&panel->repeatAllSwitch, widgets::clBtnFace}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->name());
    focus(*c.control);
    QImage picture = c.control->widget()->grab().toImage();
    // The mark runs along the edge (the buttons': two pixels in); its colour is the one there
    // that stands out most.
    const int inset = dynamic_cast<widgets::Button*>(c.control) ? 2 : 0;
    const QColor mark = picture.pixelColor(picture.width() / 2, inset);
    const widgets::TColor markColour =
        widgets::TColor(mark.red() | (mark.green() << 8) | (mark.blue() << 16));
    EXPECT_GE(widgets::contrastRatio(markColour, c.behind), 3.0);
    saveScreenshot(panel->window, "focus-" + c.control->name());
  }
}

}  // namespace
}  // namespace tuvo::testing
