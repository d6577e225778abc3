// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one-second poll and the transport, with the simulated drive's command log.
#include "audio/disc/DiscLayout.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

class PlaybackTest : public PlayerFixture {
 protected:
  // Four tracks of 10, 20, 30 and 40 seconds, loaded and past the Ready pause.
  void SetUp() override { startPastTheGreeting({10, 20, 30, 40}); }
};

TEST_F(PlaybackTest, TheDriveRunsOnIntoTheNextTrackAndThePanelFollowsWithoutACommand) {
  deck->pressPlay();
  clearCommands();
  advance(12000);
  EXPECT_EQ(deck->currentTrack(), 2);
  EXPECT_EQ(deck->trackFigure(), "02");
  EXPECT_EQ(deck->trackButton(2).light, player::TrackLight::Current);
  EXPECT_EQ(deck->trackButton(1).light, player::TrackLight::Lit);
  EXPECT_EQ(deck->sliderMax(), 20);
  EXPECT_TRUE(orders().empty());
}

TEST_F(PlaybackTest, TheLastTrackEndsWithAndWithoutRepeatAll) {
  playTrack(4);
  advance(42000);
  EXPECT_EQ(deck->modeText(), "Stop");
  EXPECT_FALSE(deck->modeTextBright());
  EXPECT_EQ(deck->trackFigure(), "01");
  deck->pressRepeatAll();
  playTrack(4);
  clearCommands();
  advance(42000);
  EXPECT_EQ(orders().front(), "play from 00000001");
  EXPECT_EQ(deck->modeText(), "Play");
}

TEST_F(PlaybackTest, AnEnhancedCdsAudioEndsAsTheLastTrackWouldWithAndWithoutRepeatAll) {
  // Tracks of 10, 20 and 30 s, then the data session: its track starts 11400 sectors after the
  // audio ends, and the drive stops where the audio does.
  drive->takeOutDisc();
  advance(2000);
  drive->insertDisc(
      audio::DiscLayout(1, {{150, true}, {900, true}, {2400, true}, {16050, false}}, 19050, 4650));
  advance(2500);
  ASSERT_EQ(deck->trackFigure(), "01");
  playTrack(3);
  advance(33000);
  EXPECT_EQ(deck->modeText(), "Stop");
  EXPECT_EQ(deck->trackFigure(), "01");
  deck->pressRepeatAll();
  playTrack(3);
  clearCommands();
  advance(33000);
  ASSERT_FALSE(orders().empty());
  EXPECT_EQ(orders().front(), "play from 00000001");
  EXPECT_EQ(deck->modeText(), "Play");
}

TEST_F(PlaybackTest, ADiscTakenOutClearsThePanelAfterAnyPendingMessage) {
  deck->pressPlay();
  advance(2000);
  drive->takeOutDisc();
  advance(1000);
  EXPECT_EQ(deck->modeText(), "OFF");
  EXPECT_EQ(deck->titleLine(), "- no disc -");
  EXPECT_TRUE(deck->powerOn());

  insertDiscOfSeconds({10, 20, 30, 40});
  advance(1000);
  EXPECT_EQ(deck->modeText(), "Ready");
  advance(1500);
  deck->pressPlay();
  deck->hoverTrackButton(3);  // a 1500 ms message holds the clearing back
  drive->takeOutDisc();
  advance(1000);
  EXPECT_EQ(deck->modeText(), "Play");
  advance(1000);
  EXPECT_EQ(deck->modeText(), "OFF");

  insertDiscOfSeconds({10, 20, 30, 40});
  advance(2500);
  deck->pressPlay();
  deck->pressVersion();  // the version text (1591 ms) holds nothing back
  drive->takeOutDisc();
  advance(1000);
  EXPECT_EQ(deck->modeText(), "OFF");
}

TEST_F(PlaybackTest, PlayPauseAndStop) {
  // Play in the Ready pause selects and plays track 01.
  drive->insertDisc(std::vector<long>{10 * 75, 20 * 75});
  changeDisc({10 * 75, 20 * 75, 30 * 75});
  ASSERT_EQ(deck->currentTrack(), 0);
  deck->pressPlay();
  EXPECT_EQ(deck->trackFigure(), "01");
  EXPECT_EQ(driveMode(), audio::DriveMode::Playing);
  advance(4000);
  deck->pressPlay();  // restarts the track
  EXPECT_EQ(deck->position(), (audio::TrackTime{1, 0, 0, 0}));
  advance(3000);
  deck->pressPause();
  EXPECT_EQ(deck->modeText(), "Pause");
  EXPECT_FALSE(deck->modeTextBright());
  advance(5000);
  deck->pressPlay();  // goes on where it paused
  EXPECT_EQ(deck->modeText(), "Play");
  EXPECT_EQ(deck->position(), (audio::TrackTime{1, 0, 3, 0}));
  deck->pressPause();
  deck->pressPause();  // a second pause resumes, and the panel says so
  EXPECT_EQ(deck->modeText(), "Play");
  EXPECT_TRUE(deck->modeTextBright());
  EXPECT_EQ(driveMode(), audio::DriveMode::Playing);
  playTrack(3);
  deck->pressStop();
  EXPECT_EQ(deck->modeText(), "Stop");
  EXPECT_EQ(deck->trackFigure(), "01");
  EXPECT_EQ(driveMode(), audio::DriveMode::Stopped);
}

TEST_F(PlaybackTest, NextAndPreviousInEveryState) {
  changeDisc({10 * 75, 20 * 75, 30 * 75, 40 * 75});
  deck->pressNext();  // the first press after a load only selects 01
  EXPECT_EQ(deck->trackFigure(), "01");
  clearCommands();
  deck->pressNext();  // stopped: select only
  EXPECT_EQ(deck->trackFigure(), "02");
  EXPECT_TRUE(orders().empty());
  deck->pressPlay();
  deck->pressNext();  // playing: plays the next
  EXPECT_EQ(deck->trackFigure(), "03");
  EXPECT_EQ(orders().back(), "play from 00000003");
  deck->pressPrevious();
  EXPECT_EQ(orders().back(), "play from 00000002");
  advance(2000);
  deck->pressPause();
  clearCommands();
  deck->pressNext();  // paused: select only
  EXPECT_EQ(deck->trackFigure(), "03");
  EXPECT_TRUE(orders().empty());
  deck->pressPlay();  // goes on with the paused track; the poll then follows the drive
  advance(1000);
  EXPECT_EQ(deck->trackFigure(), "02");
}

// The song hidden before the first track: a disc whose track 1 has 10 s of audio before its
// index 01, or the same disc with its pregap silent, playing track 1 for half a second.
class HiddenTrackTest : public PlayerFixture {
 protected:
  void playTrackOne(bool hidden) {
    audio::DiscLayout disc(1, {{900, true}, {2400, true}}, 3900);
    if (hidden) disc.setHiddenTrackStart(150);
    drive->insertDisc(disc);
    start();
    advance(1500);
    deck->pressPlay();
    EXPECT_EQ(orders().back(), "play from 00000001");  // Play starts track 1 at index 01
    advance(500);
    clearCommands();
  }
};

// Previous in the first track's first second, as a deck's back key at 0:00, plays the song: the
// time counts down to the track's start with its sign lit, track 01 shows throughout, and play
// runs on into the track.
TEST_F(HiddenTrackTest, PreviousAtTheFirstTracksStartPlaysTheSongHiddenBeforeIt) {
  playTrackOne(true);
  deck->pressPrevious();
  EXPECT_TRUE(orders().empty());  // the drive is told, not the device: it has no such command
  EXPECT_EQ(deck->timeSign(), "-");
  EXPECT_EQ(deck->timeFigures(), "00:10");
  EXPECT_EQ(deck->trackFigure(), "01");
  advance(4000);
  EXPECT_EQ(deck->timeSign(), "-");
  EXPECT_EQ(deck->timeFigures(), "00:06");
  EXPECT_EQ(deck->shownSeconds(), 0);
  advance(7000);  // past index 01: the track's own time
  EXPECT_EQ(deck->timeSign(), "");
  EXPECT_EQ(deck->timeFigures(), "00:01");
  EXPECT_EQ(deck->trackFigure(), "01");
  EXPECT_EQ(deck->playState(), player::PlayState::Playing);
  // Later than the first second, Previous starts the track again at index 01.
  deck->pressPrevious();
  EXPECT_EQ(orders().back(), "play from 00000001");
  advance(1000);
  EXPECT_EQ(deck->timeSign(), "");
}

// Without a song before it (a silent pregap counts as none), Previous restarts track 1.
TEST_F(HiddenTrackTest, WithoutOnePreviousRestartsTheFirstTrack) {
  playTrackOne(false);
  deck->pressPrevious();
  EXPECT_EQ(orders().back(), "play from 00000001");
  advance(1000);
  EXPECT_EQ(deck->timeSign(), "");
  EXPECT_EQ(deck->timeFigures(), "00:01");
}

}  // namespace
}  // namespace tuvo::testing
