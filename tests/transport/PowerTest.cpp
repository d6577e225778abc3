// Power, the drive and disc loading, through the panel's own buttons.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "platform/mci/Mci.h"
#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

// Each test stages the drive, lets start() build the player, then steers it with clicks and
// advance(), whose argument is milliseconds. What is in the drive when start() runs decides
// whether the player waits for a disc, goes through the Ready sequence or takes over a running
// play.
class PowerTest : public PlayerFixture {
 protected:
  // The power-off look, whatever led to it.
  void expectPowerOffLook() {
    TfrmMain& m = *main;
    // -1 means no disc is loaded. A disc that has just been loaded gives 0, and real tracks count
    // from 1.
    EXPECT_EQ(m.CurTrack, -1);
    EXPECT_EQ(m.lblMode.caption(), "OFF");
    EXPECT_EQ(m.lblMode.fontColor(), widgets::clRed);
    EXPECT_EQ(m.lblMain0.text(), "00");
    EXPECT_EQ(m.lblEx.caption(), "00");
    EXPECT_EQ(m.lblMain2.caption(), "00:00");
    EXPECT_EQ(m.lblTotal.caption(), "00-00:00");
    EXPECT_EQ(m.lblNew.color(), widgets::clBlack);
    // lblT_No is indexed from 1. The captions matter here because loading a short disc blanks the
    // numbers past its last track, so going off has to put them back.
    for (int k = 1; k <= 20; ++k) {
      EXPECT_EQ(m.lblT_No[std::size_t(k)]->color(), widgets::clGray);
      EXPECT_EQ(m.lblT_No[std::size_t(k)]->caption(), std::to_string(k));
    }
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    // bbnEjt is left out because the callers differ: it is disabled after power off but enabled
    // after an eject.
    for (widgets::Control* c :
         {static_cast<widgets::Control*>(&m.bbnPrev), static_cast<widgets::Control*>(&m.bbnNext),
          static_cast<widgets::Control*>(&m.bbnPlay), static_cast<widgets::Control*>(&m.bbnPau),
          static_cast<widgets::Control*>(&m.bbnStop), static_cast<widgets::Control*>(&m.BtnOpt)}) {
      EXPECT_FALSE(c->enabled()) << c->name();
    }
    EXPECT_EQ(m.lblTm_1.color(), widgets::clGray);
    EXPECT_EQ(m.lblTm_2.color(), widgets::clGray);
  }
};

TEST_F(PowerTest, ADeviceThatCannotBeOpenedLeavesThePlayerOffAndPowTriesAgain) {
  for (auto refusal : {mci::SimulatedDrive::OpenRefusal::NoSuchDevice,
                       mci::SimulatedDrive::OpenRefusal::HeldByAnotherProgram}) {
    // This must come before start(), which already tries to open the device. The pass before left
    // the refusal at None, so it is set again each time.
    drive->refuseOpen(refusal);
    // With a disc waiting in the drive, CurTrack 0 further down proves that the second try loads
    // it as well as opening the device.
    insertDiscOfSeconds({100, 100});
    start();
    EXPECT_EQ(main->lblMain3.caption(), sjis("ﾃﾞﾊﾞｲｽが開けません"));
    EXPECT_EQ(main->ShpPow.brushColor(), widgets::clBlack);
    // The interval is 0, not the 1000 of a powered player, so the update timer will not retry and
    // the button has to.
    EXPECT_EQ(main->tim_update.interval(), 0);
    // The mode stays blank instead of "OFF", so expectPowerOffLook() would not hold here.
    EXPECT_EQ(main->lblMode.caption(), "");
    drive->refuseOpen(mci::SimulatedDrive::OpenRefusal::None);
    click(main->btnPow);
    EXPECT_EQ(main->ShpPow.brushColor(), widgets::clRed);
    EXPECT_EQ(main->CurTrack, 0);
    // Dropping both ends this player, so the next pass starts from nothing but the same drive.
    sub.reset();
    main.reset();
  }
}

TEST_F(PowerTest, AnEmptyDriveWaitsForADiscAndLoadsItWithinASecond) {
  start();
  TfrmMain& m = *main;
  EXPECT_EQ(m.ShpPow.brushColor(), widgets::clRed);
  EXPECT_EQ(m.lblMain3.caption(), "- no disc -");
  EXPECT_TRUE(m.bbnEjt.enabled());
  EXPECT_FALSE(m.bbnPlay.enabled());
  EXPECT_FALSE(m.BtnOpt.enabled());
  EXPECT_EQ(m.tim_update.interval(), 1000);
  insertDiscOfSeconds({100, 200, 300});
  // One tick of the 1000 ms update timer is enough to find the disc.
  advance(1000);
  EXPECT_EQ(m.CurTrack, 0);
  EXPECT_EQ(m.lblMode.caption(), "Ready");
  EXPECT_TRUE(m.bbnPlay.enabled());
}

TEST_F(PowerTest, OnlyDiscsOfTwoToFiftyTracksAreLoaded) {
  const struct {
    int tracks;
    bool loaded;
  } cases[] = {{1, false}, {2, true}, {50, true}, {51, false}};
  // The cases sit on both sides of each limit: 1 and 51 are just outside, 2 and 50 just inside.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tracks);
    drive->insertDisc(std::vector<long>(std::size_t(c.tracks), 60 * 75));
    start();
    // The count is taken even from a refused disc, so TrackCount alone does not tell that a disc
    // is loaded; CurTrack does.
    EXPECT_EQ(main->TrackCount, c.tracks);
    EXPECT_EQ(main->CurTrack, c.loaded ? 0 : -1);
    EXPECT_EQ(main->lblMain3.caption(), c.loaded ? "It's new CD!" : "- no disc -");
    if (c.loaded) {
      // Of the loaded discs, 2 tracks leave the twentieth label grey and 50 tracks light it.
      EXPECT_EQ(main->lblT_No[20]->color(), c.tracks >= 20 ? widgets::clBlue : widgets::clGray);
      EXPECT_EQ(main->lblMain0.text(), TwoDigits(c.tracks));
    }
    sub.reset();
    main.reset();
  }
}

TEST_F(PowerTest, ANewDiscGoesThroughTheReadySequence) {
  // 12 tracks, 48:31 in all.
  std::vector<long> lengths(11, 4 * 4500);
  // Lengths are in frames, 75 to the second and 4500 to the minute. Eleven tracks of 4:00 make
  // 44:00, and the last one of 4:31 brings the sum to 48:31.
  lengths.push_back(4 * 4500 + 31 * 75);
  drive->insertDisc(lengths);
  start();
  TfrmMain& m = *main;
  EXPECT_EQ(m.lblEx.caption(), "12");
  EXPECT_EQ(m.lblMain2.caption(), "48:31");
  EXPECT_EQ(m.lblTotal.caption(), "12-48:31");
  EXPECT_EQ(m.lblMain3.caption(), "It's new CD!");
  EXPECT_EQ(m.lblNew.color(), widgets::clAqua);
  EXPECT_EQ(m.lblMode.caption(), "Ready");
  EXPECT_EQ(m.lblMode.fontColor(), widgets::clYellow);
  EXPECT_EQ(m.CurTrack, 0);
  EXPECT_EQ(m.Timer2.interval(), 1500);
  EXPECT_TRUE(m.btnPow.enabled());
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(m.lblT_No[std::size_t(k)]->color(), widgets::clBlue);
  EXPECT_EQ(m.lblT_No[13]->caption(), "");
  // 1499 and then 1 ms pin the change to the very end of the 1500 ms wait: the display still shows
  // the track count before it and track 1 after it.
  advance(1499);
  EXPECT_EQ(m.lblEx.caption(), "12");
  advance(1);
  EXPECT_EQ(m.lblEx.caption(), "01");
  EXPECT_EQ(m.CurTrack, 1);
  EXPECT_EQ(m.lblT_No[1]->color(), widgets::clRed);
  EXPECT_EQ(m.lblTm_1.color(), widgets::clYellow);
  EXPECT_EQ(m.lblMain3.caption(), text::absentMarker());
  // The slider counts seconds, so a track of 4:00 gives 240.
  EXPECT_EQ(m.TrackBar1.max(), 240);
  EXPECT_EQ(m.lblMode.caption(), "Ready");
}

TEST_F(PowerTest, ADiscAlreadyPlayingIsAdoptedAtOnce) {
  insertDiscOfSeconds({100, 100, 100, 100, 100, 100});
  // The drive plays track 5 at 0:30 before the player exists, so start() has to take track, time
  // and slider from the drive.
  drive->startPlayingAt(mci::packTmsf(5, 0, 30, 0));
  start();
  TfrmMain& m = *main;
  EXPECT_EQ(m.CurTrack, 5);
  EXPECT_EQ(m.lblMain0.text(), "05");
  EXPECT_EQ(m.lblMode.caption(), "Play");
  EXPECT_EQ(m.lblMain2.caption(), "00:30");
  EXPECT_EQ(m.TrackBar1.position(), 30);
  EXPECT_EQ(m.lblT_No[5]->color(), widgets::clRed);
  EXPECT_NE(m.lblMain3.caption(), "HELLO!");
  // The Ready wait is not running; otherwise its end could move the display to track 1.
  EXPECT_EQ(m.Timer2.interval(), 0);
}

TEST_F(PowerTest, PowerOffDuringPlaySendsCloseOnlyAndTheNextPowerOnAdoptsThePlay) {
  insertDiscOfSeconds({100, 100, 100});
  start();
  advance(1500);
  click(main->bbnPlay);
  advance(3000);
  // From here commands() holds only what the power button sends. A "stop" among it would end the
  // play that the next power-on is to find.
  drive->clearCommands();
  click(main->btnPow);
  EXPECT_EQ(commands(), std::vector<std::string>{"close"});
  expectPowerOffLook();
  EXPECT_EQ(main->ShpPow.brushColor(), widgets::clBlack);
  EXPECT_FALSE(main->bbnEjt.enabled());
  EXPECT_EQ(main->tim_update.interval(), 0);
  advance(2000);
  click(main->btnPow);
  EXPECT_EQ(main->lblMode.caption(), "Play");
  // 3 s were played before power off and 2 s while it was off, so the clock reads 5 s.
  EXPECT_EQ(main->lblMain2.caption(), "00:05");
}

TEST_F(PowerTest, EjectWhilePlayingStopsClearsAndOpensTheTray) {
  insertDiscOfSeconds({100, 100, 100});
  start();
  advance(1500);
  click(main->bbnPlay);
  drive->clearCommands();
  click(main->bbnEjt);
  EXPECT_EQ(commands(), (std::vector<std::string>{"stop", "set door open"}));
  EXPECT_TRUE(drive->trayIsOpen());
  // The display looks as it does with the power off, though the lamp stays red and the update
  // timer keeps running to find the next disc.
  expectPowerOffLook();
  EXPECT_EQ(main->lblMain3.caption(), "- no disc -");
  EXPECT_EQ(main->ShpPow.brushColor(), widgets::clRed);
  EXPECT_TRUE(main->bbnEjt.enabled());
  EXPECT_EQ(main->tim_update.interval(), 1000);
}

TEST_F(PowerTest, PowPressedWhileTheButtonsLightOneByOneChangesNothing) {
  // Starting with an empty drive moves the load into the timer tick at advance(1000), so a click
  // can be queued ahead of it.
  start();
  insertDiscOfSeconds({100, 100, 100});
  // A click waits in the queue; the load lets it run while the buttons light.
  auto postClick = [this] {
    QPoint centre = main->btnPow.widget()->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // The event is made with new because the queue takes ownership and deletes it after
      // delivery.
      QCoreApplication::postEvent(
          main->btnPow.widget(),
          new QMouseEvent(type, centre, main->btnPow.widget()->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier));
    }
  };
  postClick();
  advance(1000);
  // This empties the queue, so a click that was merely delayed would take effect before the
  // checks.
  QCoreApplication::processEvents();
  EXPECT_EQ(main->ShpPow.brushColor(), widgets::clRed);
  EXPECT_EQ(main->CurTrack, 0);
  EXPECT_TRUE(main->btnPow.enabled());
  postClick();  // the same click after the load switches the power off
  QCoreApplication::processEvents();
  EXPECT_EQ(main->ShpPow.brushColor(), widgets::clBlack);
}

}  // namespace
}  // namespace tuvo::testing
