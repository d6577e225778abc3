// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title editor of the options dialog: the chosen entry, "登録" and the switch between title
// sets; the files checked byte for byte.
#include <sys/stat.h>

#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

// Three tracks of 1:00, 2:00 and 3:00: 6:00 and 0 sectors, key "63", time table '!"!#!$!.
class TitleEditorTest : public PlayerFixture {
 protected:
  // An empty argument writes no file, so load() alone gives a new disc. The files are written
  // before start(), and the titles page is opened only after the Ready pause.
  void load(const std::string& file0 = {}, const std::string& file1 = {}) {
    if (!file0.empty()) writeFile(folder.file("TUVO.DAT"), file0);
    if (!file1.empty()) writeFile(folder.file("TUVO.DA2"), file1);
    drive->insertDisc(std::vector<long>{60 * 75, 120 * 75, 180 * 75});
    start();
    advance(1500);
    deck->pressOptions();
    deck->showOptionsPage(player::OptionsPage::Titles);
  }
  std::string absent() const { return text::absentMarker(); }
  using List = player::ChosenEntry::List;
};

TEST_F(TitleEditorTest, ANewDiscGetsAllItsTitlesAndTheTimeTableWhenTheArtistIsStored) {
  load();
  // The expected bytes below contain this key, so a different one would make the comparisons
  // pointless.
  ASSERT_EQ(deck->discKey(), "63");
  EXPECT_EQ(deck->chosenEntry().list, List::Title);  // the disc title is chosen first
  EXPECT_EQ(deck->titleText(), absent());
  deck->enterEntryList();
  deck->chooseArtistLine();
  EXPECT_EQ(deck->titleText(), absent());
  deck->storeTitleText(sjis("サンプル"));
  // Storing one entry of a new disc writes them all: the key stands in as the disc title, and
  // tracks without a title get the absent marker.
  EXPECT_EQ(catalogue(0), "[63]\r\nTitle=63\r\nAR=" + sjis("サンプル") + "\r\n01=" + absent() +
                              "\r\n02=" + absent() + "\r\n03=" + absent() + "\r\nTM='!\"!#!$!\r\n");
  EXPECT_EQ(deck->title(0), "63");
  EXPECT_FALSE(deck->newDisc());
  EXPECT_EQ(deck->chosenEntry().list, List::None);
  deck->storeTitleText(sjis("サンプル"));  // again: no entry is chosen, nothing is written
  // The first and last AR= are at the same place, so the second attempt added no further entry.
  EXPECT_EQ(catalogue(0).find("AR="), catalogue(0).rfind("AR="));
}

// A store the catalogue refuses changes nothing the deck shows or keeps: an untitled disc stays
// untitled (its key is not taken for its title), "New!" stays lit, and the entry stays chosen,
// so the same store once the file can be written stores the whole set.
TEST_F(TitleEditorTest, ARefusedStorePutsBackWhatWasShownAndLetsTheUserTryAgain) {
  writeFile(folder.file("TUVO.DAT"), "");
  chmod(folder.file("TUVO.DAT").c_str(), 0444);
  load();
  deck->enterEntryList();
  deck->chooseTrackLine(1);
  const std::string lineBefore = deck->trackLine(2), titleLineBefore = deck->titleLine();
  guarded([this] { deck->storeTitleText("Second"); });
  EXPECT_EQ(errors(),
            std::vector<std::string>{folder.file("TUVO.DAT") + sjis(" に書き込めません")});
  EXPECT_EQ(deck->title(0), absent());
  EXPECT_EQ(deck->title(2), absent());
  EXPECT_EQ(deck->trackLine(2), lineBefore);
  EXPECT_EQ(deck->titleLine(), titleLineBefore);
  EXPECT_TRUE(deck->newDisc());
  EXPECT_EQ(deck->chosenEntry().list, List::Track);
  chmod(folder.file("TUVO.DAT").c_str(), 0644);
  deck->storeTitleText("Second");
  EXPECT_EQ(catalogue(0), "[63]\r\nTitle=63\r\nAR=" + absent() + "\r\n01=" + absent() +
                              "\r\n02=Second\r\n03=" + absent() + "\r\nTM='!\"!#!$!\r\n");
  EXPECT_FALSE(deck->newDisc());
}

// A disc of 99 tracks keeps its titles under "51" to "99" as under the keys below, and finds
// them again at its next load.
TEST_F(TitleEditorTest, TracksAboveFiftyAreStoredAndReadAsTheOthersAre) {
  drive->insertDisc(std::vector<long>(99, 10 * 75));
  start();
  advance(1500);
  deck->pressOptions();
  deck->showOptionsPage(player::OptionsPage::Titles);
  deck->enterEntryList();
  deck->chooseTrackLine(98);
  deck->storeTitleText("Last");
  const std::string stored = catalogue(0);
  EXPECT_NE(stored.find("\r\n50=" + absent() + "\r\n51=" + absent() + "\r\n"), std::string::npos);
  EXPECT_NE(stored.find("\r\n98=" + absent() + "\r\n99=Last\r\nTM="), std::string::npos) << stored;
  stop();
  start();
  advance(1500);
  EXPECT_EQ(deck->trackCount(), 99);
  EXPECT_EQ(deck->title(99), "Last");
  EXPECT_FALSE(deck->newDisc());
}

TEST_F(TitleEditorTest, StoringTheDiscTitleOfANewDiscKeepsTheTypedText) {
  load();
  deck->storeTitleText("First Album");
  EXPECT_EQ(catalogue(0).substr(0, 28), "[63]\r\nTitle=First Album\r\nAR=");
}

TEST_F(TitleEditorTest, AStoredDiscChangesOnlyTheEditedTrack) {
  const std::string file0 =
      "[63]\r\nTitle=Disc\r\nAR=Band\r\n01=a\r\n02=b\r\n03=c\r\nTM='!\"!#!$!\r\n";
  load(file0);
  deck->showOptionsPage(player::OptionsPage::Tracks);
  // On the tracks page a chosen line plays; on the titles page below it only selects the entry to
  // edit. The edited track 3 thus differs from the one playing.
  deck->chooseTrackLine(0);  // track 1 plays
  deck->showOptionsPage(player::OptionsPage::Titles);
  deck->enterEntryList();
  deck->chooseTrackLine(2);
  EXPECT_EQ(deck->titleText(), "c");
  deck->storeTitleText("Closing");
  // The expected file is the old one with a single line replaced, so a change to any other byte
  // fails the test.
  std::string expected = file0;
  expected.replace(expected.find("03=c"), 4, "03=Closing");
  EXPECT_EQ(catalogue(0), expected);
  EXPECT_EQ(deck->titleLine(), "Closing");  // even while track 1 plays
  EXPECT_EQ(deck->trackLine(3), "03 [03:00] Closing");
  EXPECT_EQ(deck->chosenEntry().list, List::None);
}

TEST_F(TitleEditorTest, TheSubSetGoesToTheSecondFileWithoutTimeTable) {
  load();
  // The set is chosen before storing, because it decides which file the text goes to.
  deck->chooseTitleSet(1);
  EXPECT_EQ(deck->titleSet(), 1);
  EXPECT_TRUE(deck->titleSetShown());
  deck->enterEntryList();
  deck->chooseTrackLine(0);
  deck->storeTitleText(sjis("はじまり"));
  EXPECT_EQ(catalogue(1), "[63]\r\nTitle=63\r\nAR=" + absent() + "\r\n01=" + sjis("はじまり") +
                              "\r\n02=" + absent() + "\r\n03=" + absent() + "\r\n");
  EXPECT_EQ(catalogue(0), "");
  // The disc still counts as new, since the first file has no entry for it.
  EXPECT_TRUE(deck->newDisc());
}

TEST_F(TitleEditorTest, EmptyTextIsNotStoredAndTmIsATitle) {
  load();
  deck->storeTitleText("");
  EXPECT_EQ(catalogue(0), "");
  deck->chooseTitleLine();
  // The time table is stored under the key TM; as typed text the same letters are kept like any
  // other title.
  deck->storeTitleText("tm");
  EXPECT_NE(catalogue(0).find("Title=tm\r\n"), std::string::npos);
}

TEST_F(TitleEditorTest, TheTitleLineSwitchesSetsWhileTheDialogAllowsIt) {
  // The same track has a different title in each file, so the title line shows which set is in
  // use.
  load("[63]\r\n01=main one\r\n", "[63]\r\n01=sub one\r\n");
  deck->showOptionsPage(player::OptionsPage::Tracks);
  deck->switchTitleSetFromPanel();
  EXPECT_EQ(deck->titleSet(), 1);
  EXPECT_EQ(deck->titleLine(), "sub one");
  deck->switchTitleSetFromPanel();
  EXPECT_EQ(deck->titleSet(), 0);
  EXPECT_EQ(deck->titleLine(), "main one");
  deck->showOptionsPage(player::OptionsPage::Program);  // refused while the program page shows
  deck->switchTitleSetFromPanel();
  EXPECT_EQ(deck->titleSet(), 0);
}

}  // namespace
}  // namespace tuvo::testing
