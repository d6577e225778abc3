// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start, placement, always-on-top, the version text and closing, as the user meets them.
#include <sys/stat.h>

#include <QApplication>
#include <QMouseEvent>

#include "platform/widgets/Application.h"
#include "support/WindowsFixture.h"

namespace tuvo::testing {
namespace {

// Each test starts the player, presses its panel's buttons or closes its window, then checks
// captions, lamps, drive commands and the stored text. TUVO.DAT links one run to the next: closing
// writes the window's place there and the next start takes it up, so a test that needs stored
// values or a disc sets them up before start(). Time passes through advance(), which lets a
// timeout be checked to the millisecond.
class ShellTest : public WindowsFixture {
 protected:
  widgets::ScreenSize screen() const { return widgets::Application::instance().screenSize(); }
};

TEST_F(ShellTest, FirstStartIsCentredAndClosingStoresThePlace) {
  start();
  // Placed while still hidden, when the window's outer size is its client area.
  EXPECT_EQ(panel->window.frameTop(), (screen().height - 130) / 2);
  EXPECT_EQ(panel->window.frameLeft(), (screen().width - 344) / 2);
  panel->window.moveTo(17, 23);
  click(panel->endButton);
  EXPECT_FALSE(panel->window.showing());
  // moveTo(17, 23) takes left first, but the file puts Top first, so 23 comes before 17.
  EXPECT_EQ(catalogue(0), "[System]\r\nTop=23\r\nLeft=17\r\n");
}

TEST_F(ShellTest, StoredPlacesAreKeptUnlessNegativeOrBeyondTheScreen) {
  // On a screen 1080 high this is 950. A stored 950 is kept, while 951 would put the last row off
  // the screen and gives the centred 475.
  const int fitTop = screen().height - 130;  // the bottom edge exactly on the screen's
  const struct {
    std::string top;
    int expected;
  } cases[] = {{"0", 0},
               {"-5", (screen().height - 130) / 2},
               {std::to_string(fitTop), fitTop},
               {std::to_string(fitTop + 1), (screen().height - 130) / 2},
               {"0x20", 32},
               {"12px", (screen().height - 130) / 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    // Left stays a valid 40 throughout, which shows that a rejected Top is replaced alone and does
    // not discard Left.
    writeFile(folder.file("TUVO.DAT"), "[System]\r\nTop=" + c.top + "\r\nLeft=40\r\n");
    start();
    EXPECT_EQ(panel->window.frameTop(), c.expected);
    EXPECT_EQ(panel->window.frameLeft(), 40);
    stop();
  }
}

TEST_F(ShellTest, TopTwiceTurnsTheLampYellowAndBack) {
  start();
  click(panel->stayOnTopButton);
  EXPECT_EQ(panel->stayOnTopLamp.brushColor(), widgets::clYellow);
  EXPECT_TRUE(panel->window.stayOnTop());
  click(panel->stayOnTopButton);
  EXPECT_EQ(panel->stayOnTopLamp.brushColor(), widgets::clBlack);
  EXPECT_FALSE(panel->window.stayOnTop());
}

TEST_F(ShellTest, TheVersionTextShowsForAMomentThenTheTitleLineComesBack) {
  // The section must carry the inserted disc's key, checked below, or "Opening" would not be found
  // for track 1.
  writeFile(folder.file("TUVO.DAT"), "[93AC]\r\n01=Opening\r\n");
  drive->insertDisc(audio::DiscLayout::fromLengths(
      {290 * 75, 290 * 75, 290 * 75, 290 * 75, 290 * 75, 290 * 75, 290 * 75, 290 * 75, 290 * 75,
       290 * 75, 290 * 75, 299 * 75}));  // 58:09 and 0 sectors
  start();
  EXPECT_EQ(deck->discKey(), "93AC");
  advance(1500);
  click(panel->playButton);
  click(panel->versionButton);
  EXPECT_EQ(panel->titleLine.caption(), "[Tuvo32 ver2.08]");
  advance(1590);
  EXPECT_EQ(panel->titleLine.caption(), "[Tuvo32 ver2.08]");
  // The text lasts 1591 ms: still there at 1590, gone one millisecond later.
  advance(1);
  EXPECT_EQ(panel->titleLine.caption(), "Opening");

  click(panel->powerButton);  // off
  click(panel->versionButton);
  advance(1591);
  // With the power off the line returns to "- no disc -", though the disc was never taken out.
  EXPECT_EQ(panel->titleLine.caption(), "- no disc -");
}

TEST_F(ShellTest, ClosingStopsAndClosesTheDriveBeforeThePlaceIsWritten) {
  insertDiscOfSeconds({100, 100});
  start();
  advance(1500);
  click(panel->playButton);
  // Forgets what starting and playing sent, leaving only the commands that closing causes.
  clearCommands();
  panel->window.close();
  EXPECT_EQ(commands(), (std::vector<std::string>{"stop", "close"}));
  EXPECT_NE(catalogue(0).find("[System]\r\nTop="), std::string::npos);
}

TEST_F(ShellTest, ClosingWhileOffSendsNothingAndStillWritesThePlace) {
  start();
  click(panel->powerButton);
  // Cleared after the power click, so commands from switching off are not counted against closing.
  clearCommands();
  panel->window.close();
  EXPECT_TRUE(commands().empty());
  EXPECT_NE(catalogue(0).find("Left="), std::string::npos);
}

TEST_F(ShellTest, AFailedPlaceWriteIsShownAndTheWindowStillCloses) {
  start();
  // The file must exist before chmod can make it read-only. Doing this after start() leaves the
  // write at closing as the one that fails.
  writeFile(folder.file("TUVO.DAT"), "");
  chmod(folder.file("TUVO.DAT").c_str(), 0444);
  panel->window.close();
  EXPECT_FALSE(panel->window.showing());
  EXPECT_EQ(errors(),
            std::vector<std::string>{folder.file("TUVO.DAT") + sjis(" に書き込めません")});
}

}  // namespace
}  // namespace tuvo::testing
