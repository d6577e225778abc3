// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Track marks: set with a right press on Stop, jumped to from Play, the track buttons, Next and
// Previous; kept in the second catalogue file.
#include <sys/stat.h>

#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

class MarksTest : public PlayerFixture {
 protected:
  void SetUp() override {
    insertDiscOfSeconds({200, 200, 200, 200, 200, 200, 200, 200});  // 26:40, key 28"1A"8
    start();
    advance(1500);
  }
  // Where the deck says the drive is.
  audio::TrackTime position() { return deck->position(); }
  // Plays track 3 and stands at 2 min 15 s and 40 sectors into it.
  void playTrack3To21540() {
    deck->chooseTrackLine(2);
    drive->startPlayingAt({3, 2, 15, 40});
  }
  // Stops and selects the track, as Stop and Next do.
  void selectStopped(int track) {
    deck->pressStop();
    for (int t = 1; t < track; ++t) deck->pressNext();
  }
  // The same disc again, with these marks in the second file.
  void reloadWithMarks(const std::string& lines) {
    const std::string key = deck->discKey();
    stop();
    writeFile(folder.file("TUVO.DA2"), "[" + key + "x]\r\n" + lines);
    start();
    advance(1500);
  }
};

TEST_F(MarksTest, ARightPressOnStopFilesTheMarkAndPlayGoesOn) {
  playTrack3To21540();
  deck->storeMark();
  EXPECT_EQ(deck->titleLine(), "- MARKED -");
  EXPECT_EQ(catalogue(1), "[" + deck->discKey() + "x]\r\n03=280F02000000000000000000\r\n");
  EXPECT_EQ(deck->mark(3), "280F02");
  EXPECT_EQ(driveMode(), audio::DriveMode::Playing);
  advance(1500);
  EXPECT_EQ(deck->titleLine(), text::absentMarker());  // the title is back
  // Marking again, 3.5 s later at 2:19 and 2 sectors, keeps the second.
  advance(2000);
  deck->storeMark();
  EXPECT_EQ(catalogue(1), "[" + deck->discKey() + "x]\r\n03=021302000000000000000000\r\n");
}

TEST_F(MarksTest, RightPressesJumpToTheMarkOrTheStart) {
  playTrack3To21540();
  deck->storeMark();
  selectStopped(3);
  deck->jumpToMarkFromPlay();
  EXPECT_EQ(position(), (audio::TrackTime{3, 2, 15, 40}));
  EXPECT_EQ(deck->modeText(), "Play");
  EXPECT_TRUE(deck->modeTextBright());

  deck->pressTrackButton(5, true);  // never marked: from its start
  EXPECT_EQ(deck->trackFigure(), "05");
  EXPECT_EQ(position(), (audio::TrackTime{5, 0, 0, 0}));
  EXPECT_EQ(deck->trackButton(5).light, player::TrackLight::Current);

  deck->pressTrackButton(3, true);
  EXPECT_EQ(position(), (audio::TrackTime{3, 2, 15, 40}));
}

TEST_F(MarksTest, RightPressesOnNextAndPreviousJumpOnlyWhilePlaying) {
  reloadWithMarks("06=0A0100\r\n");  // sectors 10, second 1, minute 0
  deck->chooseTrackLine(4);
  deck->markJumpNext();
  EXPECT_EQ(deck->trackFigure(), "06");
  EXPECT_EQ(position(), (audio::TrackTime{6, 0, 1, 10}));
  deck->markJumpPrevious();
  EXPECT_EQ(deck->trackFigure(), "05");
  EXPECT_EQ(position(), (audio::TrackTime{5, 0, 0, 0}));
  selectStopped(5);
  deck->markJumpNext();  // stopped: selects only
  EXPECT_EQ(deck->trackFigure(), "06");
  EXPECT_EQ(driveMode(), audio::DriveMode::Stopped);
}

TEST_F(MarksTest, NoMarkIsSetInTheReadyPauseOrWithoutADisc) {
  changeDisc({200 * 75, 200 * 75});
  ASSERT_EQ(deck->currentTrack(), 0);
  deck->storeMark();
  deck->jumpToMarkFromPlay();
  EXPECT_EQ(catalogue(1), "");
  EXPECT_EQ(driveMode(), audio::DriveMode::Stopped);
}

TEST_F(MarksTest, EmptyAndHandEditedMarks) {
  reloadWithMarks("02=\r\n");  // stored empty: nothing at all
  selectStopped(2);
  clearCommands();
  deck->jumpToMarkFromPlay();
  EXPECT_TRUE(commands().empty());
  reloadWithMarks("02=ZZ0102000000000000000000\r\n");  // not hexadecimal: the start
  selectStopped(2);
  deck->jumpToMarkFromPlay();
  EXPECT_EQ(position(), (audio::TrackTime{2, 0, 0, 0}));
}

TEST_F(MarksTest, AReadOnlySecondFileShowsTheErrorAndTheMarkLastsUntilTheNextLoad) {
  writeFile(folder.file("TUVO.DA2"), "");
  chmod(folder.file("TUVO.DA2").c_str(), 0444);
  playTrack3To21540();
  guarded([this] { deck->storeMark(); });
  EXPECT_EQ(errors(),
            std::vector<std::string>{folder.file("TUVO.DA2") + sjis(" に書き込めません")});
  EXPECT_EQ(catalogue(1), "");
  selectStopped(3);
  deck->jumpToMarkFromPlay();
  EXPECT_EQ(position(), (audio::TrackTime{3, 2, 15, 40}));
  changeDisc(std::vector<long>(8, 200 * 75));
  EXPECT_EQ(deck->mark(3), text::absentMarker());
}

}  // namespace
}  // namespace tuvo::testing
