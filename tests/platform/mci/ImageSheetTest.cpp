// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image sheets as people's files have them: a byte-order mark at the front, data files named
// beside the sheet, the program started from another folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/mci/CdioDrive.h"
#include "platform/mci/ImageSheet.h"
#include "platform/mci/MediaPlayer.h"
#include "support/DemoDisc.h"
#include "support/TempFolder.h"

namespace tuvo::mci {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

void makeImage(const std::string& folder, const std::string& seconds) {
  testing::makeDemoDisc(folder, "--seconds " + seconds + " --name disc");
}

// Runs with another folder as the current one, as when a file manager starts the player.
class ElsewhereFolder {
 public:
  explicit ElsewhereFolder(const std::string& path) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  ~ElsewhereFolder() { std::filesystem::current_path(before_); }

 private:
  std::filesystem::path before_;
};

TEST(ImageSheet, SheetsAreRewrittenOnlyWhereLibcdioWouldMisreadThem) {
  const struct {
    std::string text, kind;
    std::optional<std::string> expected;
  } cases[] = {
      {"FILE \"/abs/disc.bin\" BINARY\r\n", "cue", std::nullopt},
      {"FILE \"disc.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n", "cue", std::nullopt},
      {"\xEF\xBB\xBF"
       "FILE \"/abs/x.bin\" BINARY\n",
       "cue", "FILE \"/abs/x.bin\" BINARY\n"},
      {"file disc.bin binary\n", "toc", "file \"/music/disc.bin\" binary\n"},
      {"REM FILE \"x.bin\"\nTITLE \"FILE a\"\n", "cue", std::nullopt},
      {"CD_DA\nTRACK AUDIO\nFILE \"disc.bin\" 0 00:03:00\nAUDIOFILE \"b.wav\" 0\n", "toc",
       "CD_DA\nTRACK AUDIO\nFILE \"/music/disc.bin\" 0 00:03:00\nAUDIOFILE \"/music/b.wav\" 0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(sheetForLibcdio(c.text, c.kind, "/music"), c.expected);
  }
}

TEST(ImageSheet, ACueWithAByteOrderMarkLoadsLikeOneWithout) {
  TempFolder folder;
  makeImage(folder.path(), "3,4,5");
  // Named otherwise than its data, as sheets often are.
  writeFile(folder.file("marked.cue"), "\xEF\xBB\xBF" + readFile(folder.file("disc.cue")));
  MediaPlayer plain(std::make_shared<CdioDrive>(folder.file("disc.cue"), makeSilentSink()));
  MediaPlayer marked(std::make_shared<CdioDrive>(folder.file("marked.cue"), makeSilentSink()));
  plain.Open();
  marked.Open();
  EXPECT_EQ(marked.StatusNumberOfTracks(), 3);
  EXPECT_EQ(marked.StatusLength(), plain.StatusLength());
  for (int track = 1; track <= 3; ++track) {
    EXPECT_EQ(marked.StatusTrackLength(track), plain.StatusTrackLength(track));
  }
}

TEST(ImageSheet, ATocFindsItsDataBesideItselfFromAnyFolder) {
  TempFolder folder, elsewhere;
  makeImage(folder.path(), "3,4");
  // The same disc described by a toc file that names the bin by its bare name.
  writeFile(folder.file("disc.toc"),
            "CD_DA\n\nTRACK AUDIO\nFILE \"disc.bin\" 0 00:03:00\n\n"
            "TRACK AUDIO\nFILE \"disc.bin\" 00:03:00 00:04:00\n");
  ElsewhereFolder started(elsewhere.path());
  MediaPlayer player(std::make_shared<CdioDrive>(folder.file("disc.toc"), makeSilentSink()));
  ASSERT_NO_THROW(player.Open());
  EXPECT_EQ(player.StatusNumberOfTracks(), 2);
  EXPECT_EQ(player.StatusTrackLength(1), packMsf(0, 3, 0));
}

}  // namespace
}  // namespace tuvo::mci
