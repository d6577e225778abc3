// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The track buttons, the title line and the time display under the mouse.
#include <QTest>
#include <QWidget>

#include "platform/text/Cp932.h"
#include "support/WindowsFixture.h"

namespace tuvo::testing {
namespace {

class TrackButtonsTest : public WindowsFixture {
 protected:
  void SetUp() override {
    writeFile(folder.file("TUVO.DAT"), "[" + key() + "]\r\nTitle=Disc\r\n01=One\r\n05=Five\r\n");
    drive->insertDisc(std::vector<long>(8, 245 * 75));  // 8 tracks of 4:05
    start();
    advance(1500);  // track 01 selected
  }
  std::string key() { return "28208"; }  // 32:40 and 0 sectors, 8 tracks
};

TEST_F(TrackButtonsTest, HoverShowsTheTitleUnderTheMouseAndItGoesBack) {
  ASSERT_EQ(deck->discKey(), key());
  hover(panel->trackButton(5));
  EXPECT_EQ(panel->titleLine.caption(), "Five");
  advance(1000);
  hover(panel->trackButton(5));  // again within its time: the first countdown still ends it
  advance(500);
  EXPECT_EQ(panel->titleLine.caption(), "One");
  hover(panel->trackButton(12));  // grey: inert
  EXPECT_EQ(panel->titleLine.caption(), "One");
}

TEST_F(TrackButtonsTest, PressesAndReleasesOfEachMouseButton) {
  widgets::Label& five = panel->trackButton(5);
  press(five, Qt::LeftButton);
  EXPECT_EQ(five.color(), widgets::clLime);
  release(five, Qt::LeftButton);  // the click plays it; the release leaves it red
  EXPECT_EQ(five.color(), widgets::clRed);
  EXPECT_EQ(panel->trackFigure.caption(), "05");
  EXPECT_EQ(commands().back(), "play from 00000005");
  EXPECT_EQ(panel->trackButton(1).color(), widgets::clBlue);

  widgets::Label& three = panel->trackButton(3);
  clearCommands();
  press(three, Qt::MiddleButton);  // only flashes
  EXPECT_EQ(three.color(), widgets::clLime);
  release(three, Qt::MiddleButton);
  EXPECT_EQ(three.color(), widgets::clBlue);
  EXPECT_TRUE(commands().empty());

  press(three, Qt::LeftButton);  // released outside: nothing plays
  QTest::mouseRelease(three.widget(), Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(three.color(), widgets::clBlue);
  EXPECT_TRUE(commands().empty());

  rightPress(three);  // selects and plays from the mark (none: from the start)
  EXPECT_EQ(panel->trackFigure.caption(), "03");
  EXPECT_EQ(three.color(), widgets::clRed);
  EXPECT_EQ(five.color(), widgets::clBlue);
  EXPECT_EQ(commands(), (std::vector<std::string>{"status length track 3", "play from 00000003"}));

  press(panel->trackButton(9), Qt::LeftButton);  // grey ignores everything
  EXPECT_EQ(panel->trackButton(9).color(), widgets::clGray);
}

TEST_F(TrackButtonsTest, TheTimeTogglesBetweenElapsedAndRemainingWhileStopped) {
  click(panel->stopButton);
  press(panel->timeFigures, Qt::LeftButton);
  EXPECT_EQ(panel->timeSign.caption(), "-");
  EXPECT_EQ(panel->timeFigures.caption(), "04:05");
  press(panel->timeFigures, Qt::RightButton);
  EXPECT_EQ(panel->timeSign.caption(), "");
  EXPECT_EQ(panel->timeFigures.caption(), "00:00");
}

TEST_F(TrackButtonsTest, TheRemainingTimeCountsDownWhilePlaying) {
  click(panel->playButton);
  press(panel->timeFigures, Qt::LeftButton);
  EXPECT_EQ(panel->timeFigures.caption(), "04:05");
  advance(3000);  // the last tick saw 2.5 s played
  EXPECT_EQ(panel->timeSign.caption(), "-");
  EXPECT_EQ(panel->timeFigures.caption(), "04:03");
}

}  // namespace
}  // namespace tuvo::testing
