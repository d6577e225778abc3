// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Power, the drive and disc loading.
#include "catalogue/Catalogue.h"
#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

using player::TrackLight;

// Drives the deck by simulated time through power on and off, eject and disc loading, and checks
// the panel against the drive's state and command log. Power on looks at the drive at once, while
// a disc put in later is found by the one-second poll, so those tests advance the clock before
// they look. The cleared panel is the part that power off and eject have in common; play state and
// poll interval differ between the two and are checked in each test.
class PowerTest : public PlayerFixture {
 protected:
  // The look without a disc, whatever led to it.
  void expectClearedPanel() {
    const player::Player& p = *deck;
    // -1 means no disc; 0 means a disc is loaded but no track is selected yet, as during the Ready
    // pause.
    EXPECT_EQ(p.currentTrack(), -1);
    EXPECT_FALSE(p.discLoaded());
    EXPECT_EQ(p.modeText(), "OFF");
    EXPECT_FALSE(p.modeTextBright());
    EXPECT_EQ(p.trackFigure(), "00");
    EXPECT_EQ(p.timeFigures(), "00:00");
    EXPECT_EQ(p.totalFigures(), "00-00:00");
    EXPECT_FALSE(p.newDisc());
    // Without a disc each button keeps its own number while dark. With one loaded, a button past
    // the last track has number 0 instead, as button 13 of a 12-track disc does.
    for (int k = 1; k <= 20; ++k) {
      EXPECT_EQ(p.trackButton(k), (player::TrackButton{k, TrackLight::Dark, false})) << k;
    }
    EXPECT_FALSE(p.transportUsable());
    EXPECT_FALSE(p.titleSetShown());
    EXPECT_FALSE(p.modes().repeatTrack || p.modes().repeatAll || p.modes().program ||
                 p.modes().shuffle);
  }
};

TEST_F(PowerTest, ADeviceThatCannotBeOpenedLeavesThePlayerOffAndPowTriesAgain) {
  // Both refusals must look the same to the user. The disc is already in the drive, so it is the
  // refused open alone that keeps the player off.
  for (auto refusal : {audio::OpenRefusal::NoSuchDrive, audio::OpenRefusal::HeldByAnotherProgram}) {
    drive->refuseOpen(refusal);
    insertDiscOfSeconds({100, 100});
    start();
    EXPECT_EQ(deck->titleLine(), sjis("ﾃﾞﾊﾞｲｽが開けません"));
    EXPECT_FALSE(deck->powerOn());
    // No poll runs while the player is off, so nothing but the power switch tries the device
    // again.
    EXPECT_EQ(deck->pollIntervalMs(), 0);
    EXPECT_EQ(deck->modeText(), "");
    drive->refuseOpen(std::nullopt);
    deck->pressPower();
    EXPECT_TRUE(deck->powerOn());
    // The disc loads within the power press itself: the clock has not moved, so no poll can have
    // found it.
    EXPECT_EQ(deck->currentTrack(), 0);
    stop();
  }
}

TEST_F(PowerTest, AnEmptyDriveWaitsForADiscAndLoadsItWithinASecond) {
  start();
  EXPECT_TRUE(deck->powerOn());
  EXPECT_TRUE(deck->noDisc());
  EXPECT_EQ(deck->titleLine(), "- no disc -");
  // The mode text is blank when the player starts without a disc; "OFF" appears once a panel is
  // cleared by power off, by eject or by a disc taken out.
  EXPECT_EQ(deck->modeText(), "");
  EXPECT_TRUE(deck->ejectUsable());
  EXPECT_FALSE(deck->transportUsable());
  EXPECT_EQ(deck->pollIntervalMs(), 1000);
  insertDiscOfSeconds({100, 200, 300});
  advance(1000);
  EXPECT_EQ(deck->currentTrack(), 0);
  EXPECT_EQ(deck->playState(), player::PlayState::Ready);
  EXPECT_EQ(deck->modeText(), "Ready");
  EXPECT_TRUE(deck->transportUsable());
}

// Every audio disc is a disc, from an album of one long track to 99 sound effects; a CD-ROM,
// with no audio track, is not, however many tracks it has.
TEST_F(PowerTest, EveryDiscWithAudioOnItIsLoaded) {
  // The counts lie on both sides of the 20 track buttons and of 50 tracks, and end at 99, the most
  // a CD can hold.
  const struct {
    int tracks;
    bool audio;
    bool loaded;
  } cases[] = {{1, true, true},  {2, true, true},   {50, true, true}, {51, true, true},
               {99, true, true}, {1, false, false}, {2, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tracks) + (c.audio ? " audio" : " data"));
    // Each track lasts 60 * 75 = 4500 sectors, one minute, and all tracks of a disc are of the
    // same kind, so a data case has no audio track at all.
    drive->insertDisc(
        audio::DiscLayout::fromLengths(std::vector<long>(std::size_t(c.tracks), 60 * 75), 1,
                                       std::vector<bool>(std::size_t(c.tracks), c.audio)));
    start();
    // The track count is the drive's and is given for a data disc too; it is the current track,
    // -1, that tells the disc was not loaded.
    EXPECT_EQ(deck->trackCount(), c.tracks);
    EXPECT_EQ(deck->currentTrack(), c.loaded ? 0 : -1);
    EXPECT_EQ(deck->titleLine(), c.loaded ? "It's new CD!" : "- no disc -");
    if (c.loaded) {
      EXPECT_EQ(deck->trackButton(20).light, c.tracks >= 20 ? TrackLight::Lit : TrackLight::Dark);
      // No time has passed since the start, so the figure still shows how many tracks there are,
      // not which one is selected.
      EXPECT_EQ(deck->trackFigure(), tuvo::catalogue::twoDigits(c.tracks));
    }
    stop();
  }
}

TEST_F(PowerTest, ANewDiscGoesThroughTheReadySequence) {
  // 12 tracks, 48:31 in all.
  std::vector<long> lengths(11, 4 * 4500);
  // Eleven tracks of 4:00 make 44:00; this twelfth of 4:31 brings the total to 48:31. A minute is
  // 4500 sectors, a second 75.
  lengths.push_back(4 * 4500 + 31 * 75);
  drive->insertDisc(lengths);
  start();
  const player::Player& p = *deck;
  // During the Ready pause the track and time figures show the whole disc, 12 tracks and 48:31.
  // They turn to track 1 when the pause ends.
  EXPECT_EQ(p.trackFigure(), "12");
  EXPECT_EQ(p.timeFigures(), "48:31");
  EXPECT_EQ(p.totalFigures(), "12-48:31");
  EXPECT_EQ(p.titleLine(), "It's new CD!");
  EXPECT_TRUE(p.newDisc());
  EXPECT_EQ(p.modeText(), "Ready");
  EXPECT_TRUE(p.modeTextBright());
  EXPECT_EQ(p.currentTrack(), 0);
  EXPECT_EQ(p.messageDurationMs(), 1500);
  EXPECT_TRUE(p.powerSwitchUsable());
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(p.trackButton(k), (player::TrackButton{k, TrackLight::Lit, true}));
  }
  EXPECT_EQ(p.trackButton(13).number, 0);
  // The pause lasts exactly 1500 ms: at 1499 the totals still stand, and one millisecond more
  // selects track 1.
  advance(1499);
  EXPECT_EQ(p.trackFigure(), "12");
  advance(1);
  EXPECT_EQ(p.trackFigure(), "01");
  EXPECT_EQ(p.currentTrack(), 1);
  EXPECT_EQ(p.trackButton(1).light, TrackLight::Current);
  EXPECT_TRUE(p.titleSetShown());
  EXPECT_EQ(p.titleSet(), 0);
  // Nothing is stored for this disc, so once the greeting gives way the title line shows the
  // marker for a missing title.
  EXPECT_EQ(p.titleLine(), text::absentMarker());
  // The slider counts seconds of the selected track: 4:00 is 240.
  EXPECT_EQ(p.sliderMax(), 240);
  EXPECT_EQ(p.modeText(), "Ready");
}

TEST_F(PowerTest, TheTrackLightsComeOnOneByOneWithThePanelShownBeforeEach) {
  insertDiscOfSeconds({100, 100, 100});
  // The lights come on inside start(), so the deck is made first and the observer attached before
  // it starts; attached later, it would miss them.
  deck = makeDeck();
  std::vector<std::string> seen;
  deck->observe([&](player::PlayerEvent event) {
    if (event != player::PlayerEvent::LightingNextTrack) return;
    std::string lit;
    for (int k = 1; k <= 3; ++k) lit += deck->trackButton(k).light == TrackLight::Lit ? "o" : ".";
    seen.push_back(deck->titleLine() + " " + lit);
  });
  deck->start();
  // The event comes before its light, so the first is heard with no light on and the third with
  // two. The state with all three lit is therefore not in the list.
  EXPECT_EQ(seen, (std::vector<std::string>{"HELLO! ...", "HELLO! o..", "HELLO! oo."}));
}

TEST_F(PowerTest, ADiscAlreadyPlayingIsAdoptedAtOnce) {
  insertDiscOfSeconds({100, 100, 100, 100, 100, 100});
  // Track 5 at 0:30. The checks follow the start with no time between, so the adopted play shows
  // without the greeting and its pause.
  drive->startPlayingAt({5, 0, 30, 0});
  start();
  EXPECT_EQ(deck->currentTrack(), 5);
  EXPECT_EQ(deck->trackFigure(), "05");
  EXPECT_EQ(deck->modeText(), "Play");
  EXPECT_EQ(deck->timeFigures(), "00:30");
  EXPECT_EQ(deck->sliderPosition(), 30);
  EXPECT_EQ(deck->trackButton(5).light, TrackLight::Current);
  EXPECT_NE(deck->titleLine(), "HELLO!");
  EXPECT_EQ(deck->messageDurationMs(), 0);
}

TEST_F(PowerTest, PowerOffDuringPlaySendsCloseOnlyAndTheNextPowerOnAdoptsThePlay) {
  insertDiscOfSeconds({100, 100, 100});
  start();
  advance(1500);
  deck->pressPlay();
  advance(3000);
  clearCommands();
  deck->pressPower();
  // The exact match matters: a "stop" here would end the play that the next power on has to find.
  EXPECT_EQ(commands(), std::vector<std::string>{"close"});
  expectClearedPanel();
  EXPECT_EQ(deck->playState(), player::PlayState::Off);
  EXPECT_FALSE(deck->powerOn());
  EXPECT_FALSE(deck->ejectUsable());
  EXPECT_EQ(deck->pollIntervalMs(), 0);
  advance(2000);
  deck->pressPower();
  EXPECT_EQ(deck->modeText(), "Play");
  // The drive played on while the player was off: 3 s before the power press and 2 s after it make
  // 00:05.
  EXPECT_EQ(deck->timeFigures(), "00:05");
}

TEST_F(PowerTest, EjectWhilePlayingStopsClearsAndOpensTheTray) {
  insertDiscOfSeconds({100, 100, 100});
  start();
  advance(1500);
  deck->pressPlay();
  clearCommands();
  deck->pressEject();
  // The order counts: the drive is stopped before its door opens.
  EXPECT_EQ(commands(), (std::vector<std::string>{"stop", "set door open"}));
  EXPECT_TRUE(drive->trayIsOpen());
  expectClearedPanel();
  // Unlike power off, eject leaves the player on and polling, so the next disc is noticed without
  // another key.
  EXPECT_EQ(deck->playState(), player::PlayState::NoDisc);
  EXPECT_EQ(deck->titleLine(), "- no disc -");
  EXPECT_TRUE(deck->powerOn());
  EXPECT_TRUE(deck->ejectUsable());
  EXPECT_EQ(deck->pollIntervalMs(), 1000);
  // Eject again, the tray open: it closes, as a deck's open/close key does, and the disc loads
  // at the next poll.
  clearCommands();
  deck->pressEject();
  EXPECT_FALSE(drive->trayIsOpen());
  // Closing leaves nothing in the command log, so the tray's own state is what shows that it
  // happened.
  EXPECT_TRUE(commands().empty());
  advance(1500);
  EXPECT_EQ(deck->trackCount(), 3);
  EXPECT_EQ(deck->playState(), player::PlayState::Ready);
}

// The drive's state decides whether a disc is in, never what the title line says.
TEST_F(PowerTest, ATrackTitledLikeTheNoDiscTextIsPlayedNotReloaded) {
  insertDiscOfSeconds({100, 100, 100});
  start();
  advance(1500);
  // The first start is there to learn the disc's key, which names its section in the catalogue
  // file. The file is written with the deck stopped, so the second start reads it.
  const std::string key = deck->discKey();
  stop();
  writeFile(folder.file("TUVO.DAT"), "[" + key + "]\r\nTitle=Disc\r\n02=- no disc -\r\n");
  start();
  advance(1500);
  deck->pressNext();
  deck->pressPlay();
  // The rest proves nothing unless the title line really shows this text, so the test ends here if
  // it does not.
  ASSERT_EQ(deck->titleLine(), "- no disc -");
  clearCommands();
  advance(3000);
  // Asking for the number of tracks would mean the deck is looking for a disc again. The 3000 ms
  // cover three polls, and none may ask.
  for (const std::string& command : commands()) EXPECT_NE(command, "status number of tracks");
  EXPECT_EQ(deck->modeText(), "Play");
  EXPECT_EQ(deck->currentTrack(), 2);
}

// Without a disc the poll looks at the drive each second and says so again; a message in
// between does not keep it from seeing a disc put in.
TEST_F(PowerTest, WithoutADiscThePollSaysSoAgainAfterAMessage) {
  start();
  deck->pressVersion();
  EXPECT_EQ(deck->titleLine(), "[Tuvo32 ver2.08]");
  advance(1000);
  EXPECT_EQ(deck->titleLine(), "- no disc -");
  EXPECT_EQ(deck->modeText(), "");
  // The message is put up again just before the disc goes in, so the same poll has to get past the
  // text and load the disc.
  deck->pressVersion();
  insertDiscOfSeconds({100, 100});
  advance(1000);
  EXPECT_EQ(deck->currentTrack(), 0);
  EXPECT_EQ(deck->titleLine(), "It's new CD!");
}

}  // namespace
}  // namespace tuvo::testing
