// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The slider under the mouse: a click beside the thumb, a drag, and nothing while stopped.
#include <QTest>
#include <QWidget>

#include "support/WindowsFixture.h"

namespace tuvo::testing {
namespace {

class SliderTest : public WindowsFixture {
 protected:
  // Four tracks of 10, 20, 30 and 40 seconds, loaded and past the Ready pause.
  void SetUp() override { startPastTheGreeting({10, 20, 30, 40}); }
};

TEST_F(SliderTest, AClickBesideTheThumbSeeksOnceByFiveSeconds) {
  playTrack(4);
  advance(10500);
  ASSERT_EQ(panel->slider.position(), 10);
  clearCommands();
  QWidget* slider = panel->slider.widget();
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, slider->height() / 2));
  EXPECT_EQ(orders(), std::vector<std::string>{"play from 000F0004"});
  EXPECT_FALSE(deck->skipsNextSliderNotice());
  advance(1000);
  EXPECT_EQ(deck->position(), (audio::TrackTime{4, 0, 16, 0}));
}

TEST_F(SliderTest, ADragEndsWhereTheUserLetGoWithTheToggleBack) {
  playTrack(4);
  advance(5000);
  clearCommands();
  QWidget* slider = panel->slider.widget();
  int thumbX = 1 + (slider->width() - 2) * 5 / 40;
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(thumbX, 5));
  QTest::mouseMove(slider, QPoint(thumbX + 20, 5));
  EXPECT_TRUE(deck->skipsNextSliderNotice());
  advance(1000);  // the poll leaves the slider where the user holds it
  int held = panel->slider.position();
  EXPECT_GT(held, 6);
  QTest::mouseMove(slider, QPoint(thumbX + 40, 5));
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(thumbX + 40, 5));
  EXPECT_FALSE(deck->skipsNextSliderNotice());
  // 40 pixels on an 82-pixel slider of 40 seconds: from 5 s to 26 s, where the play goes.
  EXPECT_EQ(panel->slider.position(), 26);
  EXPECT_EQ(orders().back(), "play from 001A0004");
}

TEST_F(SliderTest, TheSliderDoesNothingWhileStopped) {
  click(panel->stopButton);
  clearCommands();
  QWidget* slider = panel->slider.widget();
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, 5));
  EXPECT_TRUE(orders().empty());
  EXPECT_FALSE(deck->skipsNextSliderNotice());
}

}  // namespace
}  // namespace tuvo::testing
