// The five play modes, the play order and program play.
#include <set>

#include "catalogue/CatalogueRules.h"
#include "platform/mci/Mci.h"
#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

// Checks which track follows which under program, repeat, shuffle and auto play. Each test loads a
// simulated disc of equal 10-second tracks, with a stored program if it needs one, clicks the
// panel's switches, and then either asks for the next track directly or lets simulated time run.
// The program has to be on file before the player starts, and the load ends by waiting out the
// Ready pause. Results are read from the panel's labels, the current track and step, and the
// drive's command log.
class PlayModesTest : public PlayerFixture {
 protected:
  // A disc of `tracks` tracks of 10 s each, with program (two digits a step) stored for it.
  void load(int tracks, const std::string& program = {}) {
    // Lengths are in frames, 75 to the second, so each track has 750.
    std::vector<long> lengths(std::size_t(tracks), 10 * 75);
    if (!program.empty()) {
      // The key is made from the disc's total length and its track count: ten tracks give 7500
      // frames, or 1 minute 40.
      std::string key = MakeDiscKey(mci::msfOfFrames(long(tracks) * 10 * 75), tracks);
      writeFile(folder.file("TUVO.DAT"), "[" + key + "]\r\nPR=" + program + "\r\n");
    }
    drive->insertDisc(lengths);
    start();
    advance(1500);
  }
  std::vector<int> playedTracks(int seconds) {
    std::vector<int> seen{main->CurTrack};
    for (int s = 0; s < seconds; ++s) {
      advance(1000);
      // Only changes are noted, so a track that starts over directly after itself appears once.
      // Sampling each second cannot step over a 10-second track.
      if (main->CurTrack != seen.back()) seen.push_back(main->CurTrack);
    }
    return seen;
  }
};

// The program's steps 1, 2 and 3 are tracks 3, 5 and 7. At step 3, going forward stays on track 7
// without repeat and wraps to step 1, track 3, with it.
TEST_F(PlayModesTest, TheEndsOfPlainAndProgramOrder) {
  load(10, "030507");
  const struct {
    bool program;
    int step;
    int at;  // a track in plain order, a program step in program order
    bool repeatAll;
    int track;
    int curStep;
  } cases[] = {
      {false, +1, 10, false, 10, 0}, {false, +1, 10, true, 1, 0}, {false, -1, 1, false, 1, 0},
      {false, -1, 1, true, 10, 0},   {false, +1, 4, false, 5, 0}, {true, +1, 3, false, 7, 3},
      {true, +1, 3, true, 3, 1},     {true, -1, 1, false, 3, 1},  {true, -1, 1, true, 7, 3},
      {true, +1, 1, false, 5, 2},
  };
  TfrmMain& m = *main;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program ? "program" : "plain") + " at " + std::to_string(c.at) +
                 (c.repeatAll ? " REP_A" : ""));
    // The cases share one player and a click toggles, so a switch is clicked only when its state
    // differs from what the case wants.
    if (m.ModeOn(m.lblProg) != c.program) click(m.btnProg);
    if (m.ModeOn(m.lblErs) != c.repeatAll) click(m.btnErs);
    if (c.program) {
      // Each order has its own place to keep the position: the step counter for a program, the
      // track number on the display for plain order.
      m.CurStep = c.at;
    } else {
      m.lblMain0.setText(TwoDigits(c.at));
    }
    EXPECT_EQ(m.NextTrack(c.step), c.track);
    if (c.program) {
      EXPECT_EQ(m.CurStep, c.curStep);
      // The step left behind is recorded even when the end of the program keeps the step where it
      // was.
      EXPECT_EQ(m.PrevStep, c.at);
    }
  }
}

TEST_F(PlayModesTest, AProgramPlaysToItsEndOrAroundAgain) {
  load(8, "030705");
  click(main->btnProg);
  click(main->bbnPlay);
  // Three tracks take 30 of the 35 seconds. The list ends in 3 both here and with repeat on, so
  // the mode tells them apart: here the 3 is only selected after the stop, there it is playing.
  EXPECT_EQ(playedTracks(35), (std::vector<int>{3, 7, 5, 3}));
  EXPECT_EQ(main->lblMode.caption(), "Stop");
  EXPECT_EQ(main->lblMain0.text(), "03");  // stop goes back to step 1
  EXPECT_EQ(main->CurStep, 1);
  click(main->btnErs);
  click(main->bbnPlay);
  EXPECT_EQ(playedTracks(35), (std::vector<int>{3, 7, 5, 3}));
  EXPECT_EQ(main->lblMode.caption(), "Play");
}

// Track 3 is over after 10 seconds. Its second step names the same track, and by 12 seconds the
// player has stopped instead of playing it again.
TEST_F(PlayModesTest, AStepThatRepeatsTheTrackBeforeItEndsTheProgram) {
  load(8, "0303");
  click(main->btnProg);
  click(main->bbnPlay);
  advance(12000);
  EXPECT_EQ(main->lblMode.caption(), "Stop");
}

TEST_F(PlayModesTest, ShuffleDrawsEveryTrackOnceThenRefills) {
  load(6);
  click(main->btnSfl);
  std::multiset<int> drawn;
  // A multiset keeps duplicates, so a track drawn twice would show.
  for (int i = 0; i < 6; ++i) drawn.insert(main->NextTrack(1));
  EXPECT_EQ(drawn, (std::multiset<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(main->lstTitle.size(), 3u * 6 + 4);
  int seventh = main->NextTrack(1);
  EXPECT_GE(seventh, 1);
  EXPECT_LE(seventh, 6);
  // The list holds 22 entries after six draws and 27 after the seventh, which had to refill the
  // pool and may therefore give any of the six tracks.
  EXPECT_EQ(main->lstTitle.size(), 3u * 6 + 4 + 5);
}

TEST_F(PlayModesTest, ShuffleWithAProgramDrawsOnlyItsSteps) {
  load(12, "0812");
  click(main->btnProg);
  click(main->btnSfl);
  std::set<int> drawn;
  for (int i = 0; i < 2; ++i) {
    int track = main->NextTrack(1);
    drawn.insert(track);
    // The step must follow the draw: track 8 is step 1 and track 12 is step 2, in whichever order
    // they come.
    EXPECT_EQ(main->CurStep, track == 8 ? 1 : 2);
  }
  EXPECT_EQ(drawn, (std::set<int>{8, 12}));
}

TEST_F(PlayModesTest, ProgWithoutAProgramSaysSoAndStaysOff) {
  load(6);
  click(main->btnProg);
  EXPECT_EQ(main->lblMain3.caption(), sjis("ﾌﾟﾛｸﾞﾗﾑは未登録です"));
  EXPECT_EQ(main->Timer2.interval(), 1536);
  EXPECT_EQ(main->lblProg.color(), widgets::clBlack);
  // The message lasts exactly as long as the timer's interval.
  advance(1536);
  EXPECT_EQ(main->lblMain3.caption(), text::absentMarker());  // track 1's title again
}

TEST_F(PlayModesTest, ProgOnWhilePlayingTurnsTheButtonsIntoStepsAndOffRestoresThem) {
  load(12, "0902");
  // Track 4 is not in the program, so switching it on has to move play to step 1, which is track
  // 9.
  main->PlayTrack(4);
  drive->clearCommands();
  click(main->btnProg);
  TfrmMain& m = *main;
  EXPECT_EQ(m.lblProg.color(), widgets::clYellow);
  EXPECT_EQ(m.lblT_No[1]->caption(), "9");
  EXPECT_EQ(m.lblT_No[1]->color(), widgets::clRed);
  EXPECT_EQ(m.lblT_No[2]->caption(), "2");
  EXPECT_EQ(m.lblT_No[2]->color(), widgets::clBlue);
  EXPECT_EQ(m.lblT_No[3]->caption(), "");
  EXPECT_EQ(m.lblT_No[3]->color(), widgets::clGray);
  // Two steps of 10 seconds; with the program off again the total is 12 tracks and 2 minutes.
  EXPECT_EQ(m.lblTotal.caption(), "02-00:20");
  EXPECT_EQ(m.lblMain0.text(), "09");
  EXPECT_EQ(commands().back(), "play from 00000009");
  click(m.btnProg);
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(m.lblT_No[std::size_t(k)]->caption(), std::to_string(k));
    EXPECT_EQ(m.lblT_No[std::size_t(k)]->color(), k == 1 ? widgets::clRed : widgets::clBlue);
  }
  EXPECT_EQ(m.lblTotal.caption(), "12-02:00");
  EXPECT_EQ(m.lblMain0.text(), "01");
}

TEST_F(PlayModesTest, ProgSwitchedWhilePausedPlaysAndSaysSo) {
  load(12, "0902");
  click(main->bbnPlay);
  click(main->bbnPau);
  click(main->btnProg);
  EXPECT_EQ(main->lblMode.caption(), "Play");
  // Both the label and the drive are asked, since the label alone would not show that the pause
  // had ended.
  EXPECT_EQ(main->MediaPlayer1.StatusMode(), mci::MCI_MODE_PLAY);
}

TEST_F(PlayModesTest, AHandEditedProgramSkipsTracksTheDiscLacks) {
  // Read in pairs this is 04, 99, xx and 02. Track 99 is not on a disc of six and xx is no number,
  // so steps 4 and 2 remain and close up.
  load(6, "0499xx02");
  click(main->btnProg);
  EXPECT_EQ(main->lblT_No[1]->caption(), "4");
  EXPECT_EQ(main->lblT_No[2]->caption(), "2");
  EXPECT_EQ(main->lblT_No[3]->color(), widgets::clGray);
  EXPECT_EQ(main->lblTotal.caption(), "02-00:20");
  // The running player is dropped so that the next load starts a new one, which finds the new
  // program.
  sub.reset();
  main.reset();
  load(6, "9950");
  click(main->btnProg);  // no step on the disc: no program
  EXPECT_EQ(main->lblMain3.caption(), sjis("ﾌﾟﾛｸﾞﾗﾑは未登録です"));
}

TEST_F(PlayModesTest, RepeatOneRepeatsAtTheEndButNextMovesOn) {
  load(6);
  click(main->btnRep);
  main->PlayTrack(3);
  drive->clearCommands();
  advance(11000);
  EXPECT_EQ(main->CurTrack, 3);
  // The track number would also stay at 3 if the panel had merely stopped following the drive; the
  // command proves that the track was started again.
  EXPECT_NE(std::find(commands().begin(), commands().end(), "play from 00000003"),
            commands().end());
  click(main->bbnNext);
  EXPECT_EQ(main->CurTrack, 4);
}

TEST_F(PlayModesTest, AutoPlaysAfterTheReadyPauseAndSurvivesPowerOff) {
  load(6);
  click(main->btnAut);
  click(main->btnRep);
  click(main->btnPow);
  // Power off keeps auto play but clears repeat.
  EXPECT_EQ(main->lblAut.color(), widgets::clLime);
  EXPECT_EQ(main->lblRep.color(), widgets::clBlack);
  click(main->btnPow);
  EXPECT_EQ(main->lblMode.caption(), "Ready");
  advance(1500);
  EXPECT_EQ(main->lblMode.caption(), "Play");
  EXPECT_EQ(main->MediaPlayer1.StatusMode(), mci::MCI_MODE_PLAY);
}

TEST_F(PlayModesTest, SwitchesIgnoreClicksWithoutADisc) {
  // The player is started without load(), so no disc is in the drive.
  start();
  for (widgets::Button* button :
       {&main->btnRep, &main->btnErs, &main->btnProg, &main->btnSfl, &main->btnAut}) {
    click(*button);
  }
  for (widgets::Label* indicator :
       {&main->lblRep, &main->lblErs, &main->lblProg, &main->lblSfl, &main->lblAut}) {
    EXPECT_EQ(indicator->color(), widgets::clBlack);
  }
}

}  // namespace
}  // namespace tuvo::testing
