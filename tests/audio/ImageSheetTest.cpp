// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Image sheets as people's files have them: a byte-order mark at the front, data files named
// beside the sheet, the program started from another folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "audio/device/MediaPlayer.h"
#include "audio/disc/CueSheetCheck.h"
#include "audio/drives/ImageDrive.h"
#include "audio/drives/ImageSheet.h"
#include "support/DemoDisc.h"
#include "support/TempFolder.h"

namespace tuvo::audio {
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

// UTF-16 with its mark, in either byte order, as a ripper on another system writes it.
std::string utf16(const std::string& ascii, bool bigEndian) {
  std::string units = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char c : ascii) {
    units += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return units;
}

// The same sheet however it was saved loads as the same disc: with a byte-order mark of UTF-8
// or UTF-16, without a line break after its last line, naming a data file that is not there
// while the data lies beside it under the sheet's own name.
TEST(ImageSheet, ASheetHoweverSavedLoadsAsTheSameDisc) {
  TempFolder folder;
  makeImage(folder.path(), "3,4,5");
  const std::string sheet = readFile(folder.file("disc.cue"));
  std::string unended = sheet;
  while (!unended.empty() && (unended.back() == '\n' || unended.back() == '\r')) unended.pop_back();
  std::string renamed = sheet;
  renamed.replace(renamed.find("disc.bin"), 8, "BOING.BIN");
  std::filesystem::create_directory(folder.file("beside"));
  std::filesystem::copy(folder.file("disc.bin"), folder.file("beside/p1.bin"));
  writeFile(folder.file("beside/p1.cue"), renamed);
  const struct {
    std::string name, bytes;
  } cases[] = {
      {"utf8-marked.cue", "\xEF\xBB\xBF" + sheet},
      {"utf16le.cue", utf16(sheet, false)},
      {"utf16be.cue", utf16(sheet, true)},
      {"unended.cue", unended},
      {"beside/p1.cue", renamed},
  };
  MediaPlayer plain(std::make_shared<ImageDrive>(folder.file("disc.cue"), makeSilentSink()));
  plain.open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.name.find('/') == std::string::npos) writeFile(folder.file(c.name), c.bytes);
    MediaPlayer saved(std::make_shared<ImageDrive>(folder.file(c.name), makeSilentSink()));
    ASSERT_NO_THROW(saved.open());
    EXPECT_EQ(saved.statusNumberOfTracks(), 3);
    EXPECT_EQ(saved.statusLength(), plain.statusLength());
    for (int track = 1; track <= 3; ++track) {
      EXPECT_EQ(saved.statusTrackLength(track), plain.statusTrackLength(track));
    }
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
  MediaPlayer player(std::make_shared<ImageDrive>(folder.file("disc.toc"), makeSilentSink()));
  ASSERT_NO_THROW(player.open());
  EXPECT_EQ(player.statusNumberOfTracks(), 2);
  EXPECT_EQ(player.statusTrackLength(1), packMsf(0, 3, 0));
}

// Whether a text is a cue sheet is decided before any parser sees it: sheets as rippers and
// burners write them pass, and a text that is not one is said with its first fault's line.
TEST(ImageSheet, AnythingButACueSheetIsSaidWithItsFirstFaultsLine) {
  const std::string eac =
      "\xEF\xBB\xBFREM GENRE Rock\r\nREM DATE 1999\r\nREM COMMENT \"ExactAudioCopy v1.6\"\r\n"
      "CATALOG 0123456789012\r\nPERFORMER \"Band: 100% \\\"live\\\"\"\r\nTITLE \"Album\"\r\n"
      "FILE \"Band - Album.flac\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n"
      "    FLAGS DCP PRE\r\n    ISRC GBAYE9900001\r\n    INDEX 00 00:00:00\r\n"
      "    INDEX 01 00:02:33\r\n  TRACK 2 AUDIO\r\n\tPREGAP 00:02:00\r\n"
      "\tindex 01 74:59:74\r\n\r\n";
  const struct {
    std::string text;
    std::optional<std::string> said;
  } cases[] = {
      {eac, std::nullopt},
      {"FILE \"d.bin\" BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\nTRACK 02 AUDIO\n"
       "POSTGAP 00:02:00\nINDEX 01 03:00:00\n",
       std::nullopt},
      {"hello world\n", "d.cue line 1: not a cue sheet command (\"hello\")"},
      {"FILE \"d.bin\" BINARY\n\n  TRACK 01 AUDIO\n  INDEX 01 00:60:00\n",
       "d.cue line 4: a time is mm:ss:ff (\"00:60:00\")"},
      {"FILE \"d.bin\" BINARY\n  TRACK 01 AUDIO\n  INDEX 01 00:00:75\n",
       "d.cue line 3: a time is mm:ss:ff (\"00:00:75\")"},
      {"FILE \"d.bin\" BINARY\n  TRACK 100 AUDIO\n",
       "d.cue line 2: a track's number is 1 to 99 (\"100\")"},
      {"FILE \"d.bin\" BINARY\n  TRACK 00 AUDIO\n",
       "d.cue line 2: a track's number is 1 to 99 (\"00\")"},
      {"FILE \"d.bin\" BINARY\n  TRACK 01\n",
       "d.cue line 2: a track needs its kind (AUDIO, MODE1/2352...)"},
      {"FILE \"d.bin\" BINARY\n  TRACK 01 AUDIO\n  INDEX x 00:00:00\n",
       "d.cue line 3: an index's number is 0 to 99 (\"x\")"},
      {"FILE \"d.bin\" BINARY\n  TRACK 01 AUDIO\n  PREGAP\n",
       "d.cue line 3: a time is mm:ss:ff (\"\")"},
      {"\x01\x02\xff binary", "d.cue line 1: not a cue sheet command (\"???\")"},
      {"", "d.cue: not a cue sheet (it names no FILE)"},
      {"REM nothing else\r\n", "d.cue: not a cue sheet (it names no FILE)"},
      {"FILE \"d.bin\" BINARY\n", "d.cue: not a cue sheet (it names no TRACK)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    const diagnostics::Result<> checked = checkCueSheet("d.cue", c.text);
    EXPECT_EQ(checked.ok() ? std::nullopt
                           : std::optional<std::string>(diagnostics::describe(checked.problem())),
              c.said);
  }
}

}  // namespace
}  // namespace tuvo::audio
