// The one-second poll and the transport buttons, with the simulated drive's command log.
#include <QTest>
#include <QWidget>

#include "platform/mci/Mci.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

class PlaybackTest : public PlayerFixture {
 protected:
  // Four tracks of 10, 20, 30 and 40 seconds, loaded and past the Ready pause.
  void SetUp() override {
    insertDiscOfSeconds({10, 20, 30, 40});
    start();
    advance(1500);
    drive->clearCommands();
  }
  // What the panel told the drive to do, leaving out the questions it asked.
  std::vector<std::string> orders() const {
    std::vector<std::string> kept;
    for (const std::string& c : commands()) {
      if (c.rfind("status", 0) != 0) kept.push_back(c);
    }
    return kept;
  }
  std::uint32_t position() { return main->MediaPlayer1.StatusPosition(); }
};

TEST_F(PlaybackTest, TheDriveRunsOnIntoTheNextTrackAndThePanelFollowsWithoutACommand) {
  click(main->bbnPlay);
  drive->clearCommands();
  advance(12000);
  EXPECT_EQ(main->CurTrack, 2);
  EXPECT_EQ(main->lblMain0.text(), "02");
  EXPECT_EQ(main->lblT_No[2]->color(), widgets::clRed);
  EXPECT_EQ(main->lblT_No[1]->color(), widgets::clBlue);
  EXPECT_EQ(main->TrackBar1.max(), 20);
  EXPECT_TRUE(orders().empty());
}

TEST_F(PlaybackTest, TheLastTrackEndsWithAndWithoutRepeatAll) {
  main->PlayTrack(4);
  advance(42000);
  EXPECT_EQ(main->lblMode.caption(), "Stop");
  EXPECT_EQ(main->lblMode.fontColor(), widgets::clRed);
  EXPECT_EQ(main->lblMain0.text(), "01");
  click(main->btnErs);
  main->PlayTrack(4);
  drive->clearCommands();
  advance(42000);
  EXPECT_EQ(orders().front(), "play from 00000001");
  EXPECT_EQ(main->lblMode.caption(), "Play");
}

TEST_F(PlaybackTest, ADiscTakenOutClearsThePanelAfterAnyPendingMessage) {
  click(main->bbnPlay);
  advance(2000);
  drive->takeOutDisc();
  advance(1000);
  EXPECT_EQ(main->lblMode.caption(), "OFF");
  EXPECT_EQ(main->lblMain3.caption(), "- no disc -");
  EXPECT_EQ(main->ShpPow.brushColor(), widgets::clRed);

  insertDiscOfSeconds({10, 20, 30, 40});
  advance(1000);
  EXPECT_EQ(main->lblMode.caption(), "Ready");
  advance(1500);
  click(main->bbnPlay);
  hover(*main->lblT_No[3]);  // a 1500 ms message holds the clearing back
  drive->takeOutDisc();
  advance(1000);
  EXPECT_EQ(main->lblMode.caption(), "Play");
  advance(1000);
  EXPECT_EQ(main->lblMode.caption(), "OFF");

  insertDiscOfSeconds({10, 20, 30, 40});
  advance(2500);
  click(main->bbnPlay);
  click(main->btnVer);  // the version text (1591 ms) holds nothing back
  drive->takeOutDisc();
  advance(1000);
  EXPECT_EQ(main->lblMode.caption(), "OFF");
}

TEST_F(PlaybackTest, PlayPauseAndStop) {
  // Play in the Ready pause selects and plays track 01.
  drive->insertDisc(std::vector<long>{10 * 75, 20 * 75});
  changeDisc({10 * 75, 20 * 75, 30 * 75});
  ASSERT_EQ(main->CurTrack, 0);
  click(main->bbnPlay);
  EXPECT_EQ(main->lblMain0.text(), "01");
  EXPECT_EQ(main->MediaPlayer1.StatusMode(), mci::MCI_MODE_PLAY);
  advance(4000);
  click(main->bbnPlay);  // restarts the track
  EXPECT_EQ(position(), mci::packTmsf(1, 0, 0, 0));
  advance(3000);
  click(main->bbnPau);
  EXPECT_EQ(main->lblMode.caption(), "Pause");
  EXPECT_EQ(main->lblMode.fontColor(), widgets::clRed);
  advance(5000);
  click(main->bbnPlay);  // goes on where it paused
  EXPECT_EQ(main->lblMode.caption(), "Play");
  EXPECT_EQ(position(), mci::packTmsf(1, 0, 3, 0));
  click(main->bbnPau);
  click(main->bbnPau);  // a second pause resumes, and the panel says so
  EXPECT_EQ(main->lblMode.caption(), "Play");
  EXPECT_EQ(main->lblMode.fontColor(), widgets::clYellow);
  EXPECT_EQ(main->MediaPlayer1.StatusMode(), mci::MCI_MODE_PLAY);
  main->PlayTrack(3);
  click(main->bbnStop);
  EXPECT_EQ(main->lblMode.caption(), "Stop");
  EXPECT_EQ(main->lblMain0.text(), "01");
  EXPECT_EQ(main->MediaPlayer1.StatusMode(), mci::MCI_MODE_STOP);
}

TEST_F(PlaybackTest, NextAndPreviousInEveryState) {
  changeDisc({10 * 75, 20 * 75, 30 * 75, 40 * 75});
  click(main->bbnNext);  // the first press after a load only selects 01
  EXPECT_EQ(main->lblMain0.text(), "01");
  drive->clearCommands();
  click(main->bbnNext);  // stopped: select only
  EXPECT_EQ(main->lblMain0.text(), "02");
  EXPECT_TRUE(orders().empty());
  click(main->bbnPlay);
  click(main->bbnNext);  // playing: plays the next
  EXPECT_EQ(main->lblMain0.text(), "03");
  EXPECT_EQ(orders().back(), "play from 00000003");
  click(main->bbnPrev);
  EXPECT_EQ(orders().back(), "play from 00000002");
  advance(2000);
  click(main->bbnPau);
  drive->clearCommands();
  click(main->bbnNext);  // paused: select only
  EXPECT_EQ(main->lblMain0.text(), "03");
  EXPECT_TRUE(orders().empty());
  click(main->bbnPlay);  // goes on with the paused track; the poll then follows the drive
  advance(1000);
  EXPECT_EQ(main->lblMain0.text(), "02");
}

TEST_F(PlaybackTest, AClickBesideTheThumbSeeksOnceByFiveSeconds) {
  main->PlayTrack(4);
  advance(10500);
  ASSERT_EQ(main->TrackBar1.position(), 10);
  drive->clearCommands();
  QWidget* slider = main->TrackBar1.widget();
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, slider->height() / 2));
  EXPECT_EQ(orders(), std::vector<std::string>{"play from 000F0004"});
  EXPECT_EQ(main->SeekToggle, 0);
  advance(1000);
  EXPECT_EQ(position(), mci::packTmsf(4, 0, 16, 0));
}

TEST_F(PlaybackTest, ADragEndsWhereTheUserLetGoWithTheToggleBack) {
  main->PlayTrack(4);
  advance(5000);
  drive->clearCommands();
  QWidget* slider = main->TrackBar1.widget();
  int thumbX = 1 + (slider->width() - 2) * 5 / 40;
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(thumbX, 5));
  QTest::mouseMove(slider, QPoint(thumbX + 20, 5));
  EXPECT_EQ(main->SeekToggle, 1);
  advance(1000);  // the poll leaves the slider where the user holds it
  int held = main->TrackBar1.position();
  EXPECT_GT(held, 6);
  QTest::mouseMove(slider, QPoint(thumbX + 40, 5));
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(thumbX + 40, 5));
  EXPECT_EQ(main->SeekToggle, 0);
  std::uint32_t last = main->TrackBar1.position();
  EXPECT_EQ(
      orders().back(),
      mci::describe({mci::Op::Play, mci::packTmsf(4, int(last / 60), int(last % 60), 0), true}));
}

TEST_F(PlaybackTest, TheSliderDoesNothingWhileStopped) {
  click(main->bbnStop);
  drive->clearCommands();
  QWidget* slider = main->TrackBar1.widget();
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, 5));
  EXPECT_TRUE(orders().empty());
  EXPECT_EQ(main->SeekToggle, 0);
}

}  // namespace
}  // namespace tuvo::testing
