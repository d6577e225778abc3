// The title editor, through the dialog's lists, edit box, "登録" and Enter; the files checked
// byte for byte.
#include <QtCore/qnamespace.h>

#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

// Three tracks of 1:00, 2:00 and 3:00: 6:00 and 0 frames, key "63", time table '!"!#!$!.
class TitleEditorTest : public PlayerFixture {
 protected:
  // The two texts become the first and second catalogue files, which catalogue(0) and catalogue(1)
  // read back. An empty text writes no file, so load() alone gives a disc that neither file knows.
  // Both are written before the player starts. The dialog is left on tab 1, where the edit box is
  // enabled.
  void load(const std::string& file0 = {}, const std::string& file1 = {}) {
    if (!file0.empty()) writeFile(folder.file("TUVO.DAT"), file0);
    if (!file1.empty()) writeFile(folder.file("TUVO.DA2"), file1);
    drive->insertDisc(std::vector<long>{60 * 75, 120 * 75, 180 * 75});
    start();
    advance(1500);
    click(main->BtnOpt);
    clickTab(sub->TabControl1, 1);
  }
  std::string absent() const { return text::absentMarker(); }
};

TEST_F(TitleEditorTest, ANewDiscGetsAllItsTitlesAndTheTimeTableWhenTheArtistIsStored) {
  load();
  ASSERT_EQ(main->DiscKey, "63");
  EXPECT_EQ(sub->Edit1.text(), absent());  // the disc title is chosen first
  clickLine(sub->lstMain1, 0);
  EXPECT_EQ(sub->Edit1.text(), absent());
  typeInto(sub->Edit1, "サンプル");
  pressEnter(sub->Edit1);
  // Storing one entry of an unknown disc writes its whole section: the key stands in for the disc
  // title, and the absent marker for each track that has no text yet.
  EXPECT_EQ(catalogue(0), "[63]\r\nTitle=63\r\nAR=" + sjis("サンプル") + "\r\n01=" + absent() +
                              "\r\n02=" + absent() + "\r\n03=" + absent() + "\r\nTM='!\"!#!$!\r\n");
  EXPECT_EQ(sub->lstMain0.item(0), "63");
  EXPECT_EQ(main->lblNew.color(), widgets::clBlack);
  EXPECT_EQ(sub->lstMain1.itemIndex(), -1);
  pressEnter(sub->Edit1);  // Enter again: no entry is chosen, nothing is written
  // The first and the last "AR=" being at the same place means that there is one such line; the
  // comparison above has already shown that it exists.
  EXPECT_EQ(catalogue(0).find("AR="), catalogue(0).rfind("AR="));
}

TEST_F(TitleEditorTest, StoringTheDiscTitleOfANewDiscKeepsTheTypedText) {
  load();
  typeInto(sub->Edit1, "First Album");
  click(sub->btnTouroku);
  // The 28 bytes are 6 for the section line, 19 for the title line with its line end, and 3 for
  // "AR=".
  EXPECT_EQ(catalogue(0).substr(0, 28), "[63]\r\nTitle=First Album\r\nAR=");
}

TEST_F(TitleEditorTest, AStoredDiscChangesOnlyTheEditedTrack) {
  const std::string file0 =
      "[63]\r\nTitle=Disc\r\nAR=Band\r\n01=a\r\n02=b\r\n03=c\r\nTM='!\"!#!$!\r\n";
  load(file0);
  // Track 1 plays while track 3 is edited, so a store that went by the playing track instead of
  // the chosen line would change the wrong entry.
  main->PlayTrack(1);
  clickLine(sub->lstMain2, 2);
  EXPECT_EQ(sub->Edit1.text(), "c");
  typeInto(sub->Edit1, "Closing");
  click(sub->btnTouroku);
  std::string expected = file0;
  // Replaces the four characters "03=c" alone, so the comparison also requires the other entries
  // and the time table to stay byte for byte as they were.
  expected.replace(expected.find("03=c"), 4, "03=Closing");
  EXPECT_EQ(catalogue(0), expected);
  EXPECT_EQ(main->lblMain3.caption(), "Closing");  // even while track 1 plays
  EXPECT_EQ(sub->lstMain2.item(2), "03 [03:00] Closing");
  EXPECT_EQ(sub->lstMain2.itemIndex(), -1);
}

TEST_F(TitleEditorTest, TheSubSetGoesToTheSecondFileWithoutTimeTable) {
  load();
  sub->cmbTit.setItemIndex(1);
  sub->cmbTit.fireChange();
  EXPECT_EQ(main->TitleSet, 1);
  EXPECT_EQ(main->lblTm_2.color(), widgets::clYellow);
  clickLine(sub->lstMain2, 0);
  typeInto(sub->Edit1, "はじまり");
  pressEnter(sub->Edit1);
  EXPECT_EQ(catalogue(1), "[63]\r\nTitle=63\r\nAR=" + absent() + "\r\n01=" + sjis("はじまり") +
                              "\r\n02=" + absent() + "\r\n03=" + absent() + "\r\n");
  // Nothing was written for the main set, so lblNew keeps its colour although the sub set is now
  // stored.
  EXPECT_EQ(catalogue(0), "");
  EXPECT_EQ(main->lblNew.color(), widgets::clAqua);
}

TEST_F(TitleEditorTest, EmptyTextAndTmAndTextTheCodePageCannotHold) {
  load();
  typeInto(sub->Edit1, "");
  sub->Edit1.setText("");
  click(sub->btnTouroku);
  EXPECT_EQ(catalogue(0), "");
  // Selects the disc title again before the next store, since storing needs a chosen entry. The
  // text "tm" resembles the time table's key but must be kept as an ordinary title.
  sub->lstMain0.setItemIndex(0);
  sub->Edit1.setText("tm");
  click(sub->btnTouroku);
  EXPECT_NE(catalogue(0).find("Title=tm\r\n"), std::string::npos);
  clickLine(sub->lstMain0, 0);
  typeInto(sub->Edit1, "x😀");
  // Taken after typing and before the click, so the comparison shows that the refused store wrote
  // nothing, not even the "x" that the code page can hold.
  std::string before = catalogue(0);
  click(sub->btnTouroku);
  EXPECT_EQ(catalogue(0), before);
  // Stops the test here if no error was reported, because back() on an empty list is undefined.
  ASSERT_FALSE(errors().empty());
  EXPECT_NE(errors().back().find("U+1F600"), std::string::npos);
}

TEST_F(TitleEditorTest, TheTitleLineSwitchesSetsThroughTheDialog) {
  // Each set has its own text for track 1, so the caption shows which file the title came from.
  load("[63]\r\n01=main one\r\n", "[63]\r\n01=sub one\r\n");
  clickTab(sub->TabControl1, 0);
  press(main->lblMain3, Qt::LeftButton);
  EXPECT_EQ(main->TitleSet, 1);
  EXPECT_EQ(main->lblMain3.caption(), "sub one");
  EXPECT_EQ(sub->cmbTit.itemIndex(), 1);
  press(main->lblTm_1, Qt::LeftButton);
  EXPECT_EQ(main->TitleSet, 0);
  EXPECT_EQ(main->lblMain3.caption(), "main one");
  clickTab(sub->TabControl1, 2);  // refused while the program tab shows
  press(main->lblMain3, Qt::LeftButton);
  EXPECT_EQ(main->TitleSet, 0);
}

}  // namespace
}  // namespace tuvo::testing
