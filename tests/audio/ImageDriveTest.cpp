// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Disc images through libcdio: the driver's values, bad images, the virtual tray, and the
// samples that reach the sink.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "audio/device/MediaPlayer.h"
#include "audio/drives/ImageDrive.h"
#include "support/DemoDisc.h"
#include "support/TempFolder.h"

namespace tuvo::audio {
namespace {

using testing::makeDemoDisc;
using testing::readFile;
using testing::TempFolder;
using testing::waitUntilStopped;
using testing::writeFile;

ImageDrive::TrayTiming instantTray() {
  return {std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
}

TEST(ImageDrive, AnImageAnswersWithTheOriginalDriversValues) {
  TempFolder folder;
  makeDemoDisc(folder.path(), "--seconds 3,4,5 --name disc");
  MediaPlayer player(std::make_shared<ImageDrive>(folder.file("disc.cue"), makeSilentSink()));
  player.open();
  EXPECT_EQ(player.statusNumberOfTracks(), 3);
  EXPECT_EQ(player.statusTrackLength(1), packMsf(0, 3, 0));
  EXPECT_EQ(player.statusTrackLength(3), packMsf(0, 4, 74));  // one sector short of the lead-out
  EXPECT_EQ(player.statusLength(), packMsf(0, 11, 74));
  EXPECT_EQ(player.statusMode(), MCI_MODE_STOP);
  EXPECT_EQ(player.statusPosition(), packTmsf(1, 0, 0, 0));
}

TEST(ImageDrive, BadImagesFailToOpenOrHoldNoDisc) {
  TempFolder folder;
  makeDemoDisc(folder.path(), "--seconds 2,2 --name good");
  std::string bin = readFile(folder.file("good.bin"));
  writeFile(folder.file("garbage.cue"), "this is not a cue sheet\n\x01\x02");
  writeFile(folder.file("empty.cue"), "\r\n");
  writeFile(folder.file("nobin.cue"),
            "FILE \"missing.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
  writeFile(folder.file("short.bin"), bin.substr(0, bin.size() / 3));
  std::string cue = readFile(folder.file("good.cue"));
  writeFile(folder.file("short.cue"), cue.replace(cue.find("good.bin"), 8, "short.bin"));
  // A refused image says why in the user's words, its files named as the sheet names them.
  const struct {
    std::string image;
    bool opens;
    std::string problem;
  } cases[] = {{"absent.cue", false, "absent.cue: missing"},
               {"garbage.cue", false, "garbage.cue line 1: not a cue sheet command (\"this\")"},
               {"empty.cue", false, "empty.cue: not a cue sheet (it names no FILE)"},
               {"nobin.cue", false, "missing.bin: missing"},
               {"short.cue", true, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    MediaPlayer player(std::make_shared<ImageDrive>(folder.file(c.image), makeSilentSink()));
    if (!c.opens) {
      try {
        player.open();
        ADD_FAILURE() << "opened";
      } catch (const OpenFailed& failure) {
        EXPECT_EQ(failure.problem(), c.problem);
      }
      continue;
    }
    player.open();
    EXPECT_EQ(player.statusNumberOfTracks(), 0);
    EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);
  }
}

TEST(ImageDrive, TrackCountsOutsideTheUsualAreReportedAsTheyAre) {
  TempFolder folder;
  for (int tracks : {1, 51, 99}) {
    SCOPED_TRACE(tracks);
    std::string seconds = "1";
    for (int t = 1; t < tracks; ++t) seconds += ",1";
    makeDemoDisc(folder.path(), "--seconds " + seconds + " --name n" + std::to_string(tracks));
    MediaPlayer player(std::make_shared<ImageDrive>(
        folder.file("n" + std::to_string(tracks) + ".cue"), makeSilentSink()));
    player.open();
    EXPECT_EQ(player.statusNumberOfTracks(), tracks);
  }
}

TEST(ImageDrive, AFolderIsATrayThatClosesWhenItsContentsChange) {
  TempFolder tray, store;
  makeDemoDisc(store.path(), "--seconds 2,3 --name a");
  MediaPlayer player(std::make_shared<ImageDrive>(tray.path(), makeSilentSink(), instantTray()));
  player.open();
  EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);  // nothing in it
  std::filesystem::copy(store.file("a.bin"), tray.file("a.bin"));
  std::filesystem::copy(store.file("a.cue"), tray.file("a.cue"));
  EXPECT_EQ(player.statusNumberOfTracks(), 2);
  player.eject();
  EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);
  EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);          // stays open while nothing changes
  makeDemoDisc(tray.path(), "--seconds 1,1,1 --name b");  // another image put in: the tray closes
  EXPECT_EQ(player.statusNumberOfTracks(), 2);            // the first image by name is the disc
  std::filesystem::remove(tray.file("a.cue"));  // taken out: the tray opens, then holds "b"
  EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);
  EXPECT_EQ(player.statusNumberOfTracks(), 3);
}

// A virtual tray that was ejected closes on the deck's word, on what it holds now: an image's
// own disc, or a folder's first image.
TEST(ImageDrive, AnEjectedTrayClosesOnItsDiscAgain) {
  TempFolder folder, tray;
  makeDemoDisc(folder.path(), "--seconds 2,3 --name a");
  makeDemoDisc(tray.path(), "--seconds 1,1,1 --name b");
  for (const std::string& source : {folder.file("a.cue"), tray.path()}) {
    SCOPED_TRACE(source);
    auto drive = std::make_shared<ImageDrive>(source, makeSilentSink(), instantTray());
    MediaPlayer player(drive);
    player.open();
    const int tracks = player.statusNumberOfTracks();
    EXPECT_GT(tracks, 0);
    EXPECT_FALSE(drive->trayOpen());
    player.eject();
    EXPECT_TRUE(drive->trayOpen());
    EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);
    drive->closeTray();
    EXPECT_FALSE(drive->trayOpen());
    EXPECT_EQ(player.statusNumberOfTracks(), tracks);
    EXPECT_EQ(player.statusMode(), MCI_MODE_STOP);
  }
}

// A song in the first track's pregap (INDEX 00 well before INDEX 01) is found, from an image and
// from a rip, and plays bit-exact on into track 1, which keeps its index 01 start; a pregap of
// silence is no hidden track.
TEST(ImageDrive, TheSongHiddenBeforeTrackOnePlaysOnIntoIt) {
  TempFolder folder;
  makeDemoDisc(folder.path(), "--seconds 10,3,3 --address --name disc");
  makeDemoDisc(folder.path(), "--seconds 10,3,3 --address --name rip --rip flac");
  const std::string bin = readFile(folder.file("disc.bin"));
  writeFile(folder.file("silent.bin"), std::string(750 * 2352, '\0') + bin.substr(750 * 2352));
  const std::string tracks =
      "  TRACK 01 AUDIO\n    INDEX 00 00:00:00\n    INDEX 01 00:10:00\n"
      "  TRACK 02 AUDIO\n    INDEX 01 00:13:00\n";
  writeFile(folder.file("hidden.cue"), "FILE \"disc.bin\" BINARY\n" + tracks);
  writeFile(folder.file("hiddenrip.cue"), "FILE \"rip.flac\" WAVE\n" + tracks);
  writeFile(folder.file("silent.cue"), "FILE \"silent.bin\" BINARY\n" + tracks);
  const struct {
    std::string sheet;
    bool hidden;
  } cases[] = {{"hidden.cue", true}, {"hiddenrip.cue", true}, {"silent.cue", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    const std::string wav = folder.file("out.wav");
    {
      auto drive = std::make_shared<ImageDrive>(folder.file(c.sheet), makeWavFileSink(wav));
      MediaPlayer player(drive);
      player.open();
      ASSERT_EQ(player.statusNumberOfTracks(), 2);
      EXPECT_EQ(player.statusTrackLength(1), packMsf(0, 3, 0));  // from index 01
      const DiscLayout* disc = drive->disc();
      ASSERT_TRUE(disc);
      EXPECT_EQ(disc->start(1), 900);
      EXPECT_EQ(disc->hiddenTrackStart(), c.hidden ? std::optional<long>(150) : std::nullopt);
      if (!c.hidden) continue;
      drive->playFrom(*disc->hiddenTrackStart());
      ASSERT_TRUE(waitUntilStopped(player));
    }
    {
      // In the hidden song the position is track 1's, before its start. Asked of a sink that
      // keeps real time: the file's sink plays the whole disc in a moment, so play may be past
      // the song by the time it is asked.
      auto drive = std::make_shared<ImageDrive>(folder.file(c.sheet), makeSilentSink());
      MediaPlayer player(drive);
      player.open();
      drive->playFrom(150);
      EXPECT_EQ(player.statusPosition(), packTmsf(1, 0, 0, 0));
      player.stop();
    }
    const std::string heard = readFile(wav).substr(44);
    EXPECT_EQ(heard.size(), bin.size());
    EXPECT_TRUE(heard == bin) << "the hidden song and the tracks after it are not the disc's";
  }
}

// Whatever the source, the sink gets the disc's samples bit-exact from
// where play starts to the lead-out's sector, through every change of track (and of file).
TEST(ImageDrive, EverySourcePlaysTheDiscsSamplesBitExact) {
  TempFolder folder;
  makeDemoDisc(folder.path() + "/bin", "--seconds 2,3,2 --name disc");
  makeDemoDisc(folder.path() + "/tracks", "--seconds 2,3,2 --name disc --rip tracks");
  const std::string bin = readFile(folder.path() + "/bin/disc.bin");
  const std::size_t track2 = 2 * 75 * 2352;
  const struct {
    std::string name;
    std::string sheet;
    std::uint32_t from;
    std::size_t start;  // the byte of the image where play starts
  } cases[] = {
      {"an image, track 2", "bin", packTmsf(2, 0, 0, 0), track2},
      {"an image, a seek", "bin", packTmsf(2, 0, 1, 20), track2 + (75 + 20) * 2352},
      {"a rip of a file per track", "tracks", packTmsf(1, 0, 1, 10), (75 + 10) * 2352},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string wav = folder.file("out.wav");
    {
      MediaPlayer player(std::make_shared<ImageDrive>(folder.path() + "/" + c.sheet + "/disc.cue",
                                                      makeWavFileSink(wav)));
      player.open();
      player.setPlayFrom(c.from);
      player.play();
      ASSERT_TRUE(waitUntilStopped(player));
      EXPECT_EQ(player.statusPosition(), packTmsf(3, 0, 1, 74));
    }
    std::string heard = readFile(wav).substr(44);
    std::string expected = bin.substr(c.start);  // to the disc's last sector
    EXPECT_EQ(heard.size(), expected.size());
    EXPECT_TRUE(heard == expected);
  }
}

}  // namespace
}  // namespace tuvo::audio
