// Track marks: set with a right press on Stop, jumped to from Play, the track buttons, Next and
// Previous; kept in the second catalogue file.
#include <sys/stat.h>

#include "platform/mci/Mci.h"
#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

class TrackMarksTest : public PlayerFixture {
 protected:
  void SetUp() override {
    insertDiscOfSeconds({200, 200, 200, 200, 200, 200, 200, 200});  // 26:40, key 28"1A"8
    start();
    advance(1500);
  }
  std::uint32_t position() { return main->MediaPlayer1.StatusPosition(); }
  // Plays track 3 and stands at 2 min 15 s and 40 frames into it.
  void playTrack3To21540() {
    drive->startPlayingAt(mci::packTmsf(3, 2, 15, 40));
    main->lblMain0.setText("03");
    main->lblMode.setCaption("Play");
  }
};

TEST_F(TrackMarksTest, ARightPressOnStopFilesTheMarkAndPlayGoesOn) {
  playTrack3To21540();
  rightPress(main->bbnStop);
  EXPECT_EQ(main->lblMain3.caption(), "- MARKED -");
  EXPECT_EQ(catalogue(1), "[" + main->DiscKey + "x]\r\n03=280F02000000000000000000\r\n");
  EXPECT_EQ(main->lstTitle[main->MarkSlot(3)], "280F02");
  EXPECT_EQ(main->MediaPlayer1.StatusMode(), mci::MCI_MODE_PLAY);
  advance(1500);
  EXPECT_EQ(main->lblMain3.caption(), text::absentMarker());  // the title is back
  // Marking again, 3.5 s later at 2:19 and 2 frames, keeps the second.
  advance(2000);
  rightPress(main->bbnStop);
  EXPECT_EQ(catalogue(1), "[" + main->DiscKey + "x]\r\n03=021302000000000000000000\r\n");
}

TEST_F(TrackMarksTest, RightPressesJumpToTheMarkOrTheStart) {
  playTrack3To21540();
  rightPress(main->bbnStop);
  click(main->bbnStop);
  main->lblMain0.setText("03");
  rightPress(main->bbnPlay);
  EXPECT_EQ(position(), mci::packTmsf(3, 2, 15, 40));
  EXPECT_EQ(main->lblMode.caption(), "Play");
  EXPECT_EQ(main->lblMode.fontColor(), widgets::clYellow);

  rightPress(*main->lblT_No[5]);  // never marked: from its start
  EXPECT_EQ(main->lblMain0.text(), "05");
  EXPECT_EQ(position(), mci::packTmsf(5, 0, 0, 0));
  EXPECT_EQ(main->lblT_No[5]->color(), widgets::clRed);

  rightPress(*main->lblT_No[3]);
  EXPECT_EQ(position(), mci::packTmsf(3, 2, 15, 40));
}

TEST_F(TrackMarksTest, RightPressesOnNextAndPreviousJumpOnlyWhilePlaying) {
  main->lstTitle[main->MarkSlot(6)] = "0A0100";  // frames 10, second 1, minute 0
  main->PlayTrack(5);
  rightPress(main->bbnNext);
  EXPECT_EQ(main->lblMain0.text(), "06");
  EXPECT_EQ(position(), mci::packTmsf(6, 0, 1, 10));
  rightPress(main->bbnPrev);
  EXPECT_EQ(main->lblMain0.text(), "05");
  EXPECT_EQ(position(), mci::packTmsf(5, 0, 0, 0));
  click(main->bbnStop);
  main->lblMain0.setText("05");
  rightPress(main->bbnNext);  // stopped: selects only
  EXPECT_EQ(main->lblMain0.text(), "06");
  EXPECT_EQ(main->MediaPlayer1.StatusMode(), mci::MCI_MODE_STOP);
}

TEST_F(TrackMarksTest, NoMarkIsSetInTheReadyPauseOrWithoutADisc) {
  changeDisc({200 * 75, 200 * 75});
  ASSERT_EQ(main->CurTrack, 0);
  rightPress(main->bbnStop);
  rightPress(main->bbnPlay);
  EXPECT_EQ(catalogue(1), "");
  EXPECT_EQ(main->MediaPlayer1.StatusMode(), mci::MCI_MODE_STOP);
}

TEST_F(TrackMarksTest, EmptyAndHandEditedMarks) {
  main->lblMain0.setText("02");
  main->lstTitle[main->MarkSlot(2)] = "";  // stored empty: nothing at all
  drive->clearCommands();
  rightPress(main->bbnPlay);
  EXPECT_TRUE(commands().empty());
  main->lstTitle[main->MarkSlot(2)] = "ZZ0102000000000000000000";  // not hexadecimal: the start
  rightPress(main->bbnPlay);
  EXPECT_EQ(position(), mci::packTmsf(2, 0, 0, 0));
}

TEST_F(TrackMarksTest, AReadOnlySecondFileShowsTheErrorAndTheMarkLastsUntilTheNextLoad) {
  writeFile(folder.file("TUVO.DA2"), "");
  chmod(folder.file("TUVO.DA2").c_str(), 0444);
  playTrack3To21540();
  rightPress(main->bbnStop);
  EXPECT_EQ(errors(),
            std::vector<std::string>{folder.file("TUVO.DA2") + sjis(" に書き込めません")});
  EXPECT_EQ(catalogue(1), "");
  click(main->bbnStop);
  main->lblMain0.setText("03");
  rightPress(main->bbnPlay);
  EXPECT_EQ(position(), mci::packTmsf(3, 2, 15, 40));
  changeDisc(std::vector<long>(8, 200 * 75));
  EXPECT_EQ(main->lstTitle[main->MarkSlot(3)], text::absentMarker());
}

}  // namespace
}  // namespace tuvo::testing
