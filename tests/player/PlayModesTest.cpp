// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The five play modes, the play order and program play.
#include <set>

#include "catalogue/CatalogueRules.h"
#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

using player::TrackLight;

class PlayModesTest : public PlayerFixture {
 protected:
  // A disc of `tracks` tracks of 10 s each, with program (two digits a step) stored for it.
  void load(int tracks, const std::string& program = {}) {
    std::vector<long> lengths(std::size_t(tracks), 10 * 75);
    if (!program.empty()) {
      std::string key =
          catalogue::makeDiscKey(audio::discTimeOfSectors(long(tracks) * 10 * 75), tracks);
      writeFile(folder.file("TUVO.DAT"), "[" + key + "]\r\nPR=" + program + "\r\n");
    }
    drive->insertDisc(lengths);
    start();
    advance(1500);
  }
  std::vector<int> playedTracks(int seconds) {
    std::vector<int> seen{deck->currentTrack()};
    for (int s = 0; s < seconds; ++s) {
      advance(1000);
      if (deck->currentTrack() != seen.back()) seen.push_back(deck->currentTrack());
    }
    return seen;
  }
  // A left click on track button k: it plays what the button stands for.
  void playFromButton(int k) {
    deck->pressTrackButton(k, false);
    deck->clickTrackButton(k);
    deck->releaseTrackButton(k);
  }
  // Next while playing draws from the shuffle pool and plays what it drew.
  int drawNext() {
    deck->pressNext();
    return deck->selectedTrack();
  }
};

TEST_F(PlayModesTest, TheEndsOfPlainAndProgramOrder) {
  load(10, "030507");
  const struct {
    bool program;
    // +1 presses Next, -1 presses Previous.
    int step;
    int at;  // a track in plain order, a program step in program order
    bool repeatAll;
    int track;
    // Compared in program order only; the plain cases leave it at 0.
    int curStep;
  } cases[] = {
      {false, +1, 10, false, 10, 0}, {false, +1, 10, true, 1, 0}, {false, -1, 1, false, 1, 0},
      {false, -1, 1, true, 10, 0},   {false, +1, 4, false, 5, 0}, {true, +1, 3, false, 7, 3},
      {true, +1, 3, true, 3, 1},     {true, -1, 1, false, 3, 1},  {true, -1, 1, true, 7, 3},
      {true, +1, 1, false, 5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program ? "program" : "plain") + " at " + std::to_string(c.at) +
                 (c.repeatAll ? " REP_A" : ""));
    // Both buttons are toggles and the cases share one player, so a mode is pressed only where the
    // case before left it different.
    if (deck->modes().program != c.program) deck->pressProgram();
    if (deck->modes().repeatAll != c.repeatAll) deck->pressRepeatAll();
    // With the program 3, 5, 7 on, button 3 stands for step 3 and plays track 7. Next from there
    // stays on 7 without repeat and goes round to step 1, track 3, with it.
    playFromButton(c.at);  // the track, or the program's step
    if (c.step > 0) {
      deck->pressNext();
    } else {
      deck->pressPrevious();
    }
    EXPECT_EQ(deck->selectedTrack(), c.track);
    if (c.program) {
      EXPECT_EQ(deck->currentStep(), c.curStep);
      // The step before the press is recorded even when the press could not move: Next on step 3
      // without repeat leaves both steps at 3.
      EXPECT_EQ(deck->previousStep(), c.at);
    }
  }
}

TEST_F(PlayModesTest, AProgramPlaysToItsEndOrAroundAgain) {
  load(8, "030705");
  deck->pressProgram();
  deck->pressPlay();
  // Three tracks of 10 s are over after about 30 s, so 35 s reach past the end. The last 3 is the
  // return to step 1, which looks the same whether the deck stopped or went round again; the mode
  // text tells the two apart.
  EXPECT_EQ(playedTracks(35), (std::vector<int>{3, 7, 5, 3}));
  EXPECT_EQ(deck->modeText(), "Stop");
  EXPECT_EQ(deck->trackFigure(), "03");  // stop goes back to step 1
  EXPECT_EQ(deck->currentStep(), 1);
  deck->pressRepeatAll();
  deck->pressPlay();
  EXPECT_EQ(playedTracks(35), (std::vector<int>{3, 7, 5, 3}));
  EXPECT_EQ(deck->modeText(), "Play");
}

TEST_F(PlayModesTest, AStepThatRepeatsTheTrackBeforeItEndsTheProgram) {
  load(8, "0303");
  deck->pressProgram();
  deck->pressPlay();
  // Twelve seconds are past the first play of track 3 but short of the 20 s that two plays would
  // take, so Stop here means that step 2 was not played.
  advance(12000);
  EXPECT_EQ(deck->modeText(), "Stop");
}

TEST_F(PlayModesTest, ShuffleDrawsEveryTrackOnceThenRefills) {
  load(6);
  deck->pressShuffle();
  // A multiset keeps duplicates, so a track drawn twice would fail the comparison.
  std::multiset<int> drawn;
  deck->pressPlay();
  // Play took nothing from the pool: six draws after it still bring all six tracks.
  for (int i = 0; i < 6; ++i) drawn.insert(drawNext());
  EXPECT_EQ(drawn, (std::multiset<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(deck->shufflePool().empty());
  int seventh = drawNext();
  // The seventh draw finds the pool empty and refills it before taking a track. Which track comes
  // is left open, so only its range is checked; five of the six remain.
  EXPECT_GE(seventh, 1);
  EXPECT_LE(seventh, 6);
  EXPECT_EQ(deck->shufflePool().size(), 5u);
}

// At a track's natural end shuffle draws the next track from the pool and plays it; the drive
// running on into the following track is not followed.
TEST_F(PlayModesTest, ShuffleDrawsAtTheNaturalEndOfATrack) {
  load(6);
  deck->pressShuffle();
  deck->pressPlay();
  std::set<int> drawnAtEnds;
  for (int end = 0; end < 6; ++end) {
    SCOPED_TRACE(end);
    const std::vector<int> pool = deck->shufflePool();
    ASSERT_EQ(pool.size(), 6u - std::size_t(end));
    clearCommands();
    advance(11000);  // the 10-second track runs out
    int drawn = deck->currentTrack();
    EXPECT_NE(std::find(pool.begin(), pool.end(), drawn), pool.end()) << "not from the pool";
    EXPECT_EQ(deck->shufflePool().size(), pool.size() - 1);
    const std::vector<std::string> sent = orders();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "play from 0000000" + std::to_string(drawn)),
              sent.end());
    drawnAtEnds.insert(drawn);
  }
  EXPECT_EQ(drawnAtEnds, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(PlayModesTest, ShuffleWithAProgramDrawsOnlyItsSteps) {
  load(12, "0812");
  deck->pressProgram();
  deck->pressShuffle();
  std::set<int> drawn;
  deck->pressPlay();
  // Two steps allow two draws before a refill, so both must turn up: track 8 as step 1, track 12
  // as step 2.
  for (int i = 0; i < 2; ++i) {
    int track = drawNext();
    drawn.insert(track);
    EXPECT_EQ(deck->currentStep(), track == 8 ? 1 : 2);
  }
  EXPECT_EQ(drawn, (std::set<int>{8, 12}));
}

TEST_F(PlayModesTest, ProgWithoutAProgramSaysSoAndStaysOff) {
  load(6);
  deck->pressProgram();
  EXPECT_EQ(deck->titleLine(), sjis("ﾌﾟﾛｸﾞﾗﾑは未登録です"));
  EXPECT_EQ(deck->messageDurationMs(), 1536);
  EXPECT_FALSE(deck->modes().program);
  advance(1536);
  // The disc has no stored titles, so track 1 shows the absent marker.
  EXPECT_EQ(deck->titleLine(), text::absentMarker());  // track 1's title again
}

TEST_F(PlayModesTest, ProgOnWhilePlayingTurnsTheButtonsIntoStepsAndOffRestoresThem) {
  load(12, "0902");
  playTrack(4);
  clearCommands();
  deck->pressProgram();
  const player::Player& p = *deck;
  EXPECT_TRUE(p.modes().program);
  EXPECT_EQ(p.trackButton(1).number, 9);
  EXPECT_EQ(p.trackButton(1).light, TrackLight::Current);
  EXPECT_EQ(p.trackButton(2).number, 2);
  EXPECT_EQ(p.trackButton(2).light, TrackLight::Lit);
  EXPECT_EQ(p.trackButton(3).number, 0);
  EXPECT_EQ(p.trackButton(3).light, TrackLight::Dark);
  EXPECT_EQ(p.totalFigures(), "02-00:20");
  EXPECT_EQ(p.trackFigure(), "09");
  EXPECT_EQ(commands().back(), "play from 00000009");
  deck->pressProgram();
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(p.trackButton(k).number, k);
    EXPECT_EQ(p.trackButton(k).light, k == 1 ? TrackLight::Current : TrackLight::Lit);
  }
  EXPECT_EQ(p.totalFigures(), "12-02:00");
  EXPECT_EQ(p.trackFigure(), "01");
}

TEST_F(PlayModesTest, ProgSwitchedWhilePausedPlaysAndSaysSo) {
  load(12, "0902");
  deck->pressPlay();
  deck->pressPause();
  deck->pressProgram();
  EXPECT_EQ(deck->modeText(), "Play");
  EXPECT_EQ(driveMode(), audio::DriveMode::Playing);
}

TEST_F(PlayModesTest, AHandEditedProgramSkipsTracksTheDiscLacks) {
  // Read in pairs, this is 04, 99, xx and 02. The disc has no track 99 and xx is no number, so 4
  // and 2 close up into steps 1 and 2.
  load(6, "0499xx02");
  deck->pressProgram();
  EXPECT_EQ(deck->trackButton(1).number, 4);
  EXPECT_EQ(deck->trackButton(2).number, 2);
  EXPECT_EQ(deck->trackButton(3).light, TrackLight::Dark);
  EXPECT_EQ(deck->totalFigures(), "02-00:20");
  stop();
  load(6, "9950");
  deck->pressProgram();  // no step on the disc: no program
  EXPECT_EQ(deck->titleLine(), sjis("ﾌﾟﾛｸﾞﾗﾑは未登録です"));
}

TEST_F(PlayModesTest, RepeatOneRepeatsAtTheEndButNextMovesOn) {
  load(6);
  deck->pressRepeatTrack();
  playTrack(3);
  clearCommands();
  advance(11000);
  EXPECT_EQ(deck->currentTrack(), 3);
  const std::vector<std::string> sent = commands();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "play from 00000003"), sent.end());
  deck->pressNext();
  EXPECT_EQ(deck->currentTrack(), 4);
}

// Where the deck goes on elsewhere at a track's end, the drive stops there by itself: nothing of
// the next track is heard on the way. Without such a mode it runs on into the next track.
TEST_F(PlayModesTest, TheDriveEndsPlayWithTheTrackWhereTheDeckGoesOnElsewhere) {
  const struct {
    const char* mode;
    void (player::Player::*press)();
    std::set<int> heard;  // the tracks the drive plays over 12 s from track 3
  } cases[] = {
      {"plain", nullptr, {3, 4}},
      {"REP_1", &player::Player::pressRepeatTrack, {3}},
      {"PROG", &player::Player::pressProgram, {3, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    load(6, "0305");
    if (c.press) (deck.get()->*c.press)();
    playFromButton(c.press == &player::Player::pressProgram ? 1 : 3);  // track 3, or its step
    std::set<int> heard;
    for (int ms = 0; ms < 12000; ms += 50) {
      advance(50);
      if (driveMode() == audio::DriveMode::Playing) {
        heard.insert(drive->disc()->trackAt(drive->positionInSectors()));
      }
    }
    EXPECT_EQ(heard, c.heard);
    stop();
  }
}

TEST_F(PlayModesTest, AutoPlaysAfterTheReadyPauseAndSurvivesPowerOff) {
  load(6);
  deck->pressAutoPlay();
  deck->pressRepeatTrack();
  deck->pressPower();
  EXPECT_TRUE(deck->modes().autoPlay);
  // Power off clears repeat but keeps auto play, which then starts the disc after the next Ready
  // pause without a press of Play.
  EXPECT_FALSE(deck->modes().repeatTrack);
  deck->pressPower();
  EXPECT_EQ(deck->modeText(), "Ready");
  advance(1500);
  EXPECT_EQ(deck->modeText(), "Play");
  EXPECT_EQ(driveMode(), audio::DriveMode::Playing);
}

TEST_F(PlayModesTest, SwitchesIgnoreClicksWithoutADisc) {
  // Started without load(), so the drive is empty and the presses have no disc to act on.
  start();
  deck->pressRepeatTrack();
  deck->pressRepeatAll();
  deck->pressProgram();
  deck->pressShuffle();
  deck->pressAutoPlay();
  const player::Modes& modes = deck->modes();
  EXPECT_FALSE(modes.repeatTrack || modes.repeatAll || modes.program || modes.shuffle ||
               modes.autoPlay);
}

}  // namespace
}  // namespace tuvo::testing
