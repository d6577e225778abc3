// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Disc images through libcdio: the driver's values, bad images, the virtual tray, and the
// samples that reach the sink.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/mci/CdioDrive.h"
#include "platform/mci/MediaPlayer.h"
#include "support/TempFolder.h"

namespace tuvo::mci {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

const std::string kTool = TUVO_BINARY_DIR "/make_demo_disc";

// Makes an image of tracks of the given seconds in folder, named name.cue and name.bin.
void makeImage(const std::string& folder, const std::string& seconds,
               const std::string& name = "disc") {
  std::string command =
      kTool + " '" + folder + "' --seconds " + seconds + " --name " + name + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

CdioDrive::TrayTiming instantTray() {
  return {std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
}

// Waits for the worker to finish what it was asked (play through to the end of the disc).
void waitUntilStopped(MediaPlayer& player) {
  for (int i = 0; i < 2000 && player.StatusMode() == MCI_MODE_PLAY; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(CdioDrive, AnImageAnswersWithTheOriginalDriversValues) {
  TempFolder folder;
  makeImage(folder.path(), "3,4,5");
  MediaPlayer player(std::make_shared<CdioDrive>(folder.file("disc.cue"), makeSilentSink()));
  player.Open();
  EXPECT_EQ(player.StatusNumberOfTracks(), 3);
  EXPECT_EQ(player.StatusTrackLength(1), packMsf(0, 3, 0));
  EXPECT_EQ(player.StatusTrackLength(3), packMsf(0, 4, 74));  // one frame short of the lead-out
  EXPECT_EQ(player.StatusLength(), packMsf(0, 11, 74));
  EXPECT_EQ(player.StatusMode(), MCI_MODE_STOP);
  EXPECT_EQ(player.StatusPosition(), packTmsf(1, 0, 0, 0));
}

TEST(CdioDrive, BadImagesFailToOpenOrHoldNoDisc) {
  TempFolder folder;
  makeImage(folder.path(), "2,2", "good");
  std::string bin = readFile(folder.file("good.bin"));
  writeFile(folder.file("garbage.cue"), "this is not a cue sheet\n\x01\x02");
  writeFile(folder.file("nobin.cue"),
            "FILE \"missing.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
  writeFile(folder.file("short.bin"), bin.substr(0, bin.size() / 3));
  std::string cue = readFile(folder.file("good.cue"));
  writeFile(folder.file("short.cue"), cue.replace(cue.find("good.bin"), 8, "short.bin"));
  const struct {
    std::string image;
    bool opens;
  } cases[] = {
      {"absent.cue", false}, {"garbage.cue", false}, {"nobin.cue", false}, {"short.cue", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    MediaPlayer player(std::make_shared<CdioDrive>(folder.file(c.image), makeSilentSink()));
    if (!c.opens) {
      EXPECT_THROW(player.Open(), OpenFailed);
      continue;
    }
    player.Open();
    EXPECT_EQ(player.StatusNumberOfTracks(), 0);
    EXPECT_EQ(player.StatusMode(), MCI_MODE_OPEN);
  }
}

TEST(CdioDrive, TrackCountsOutsideTheUsualAreReportedAsTheyAre) {
  TempFolder folder;
  for (int tracks : {1, 51, 99}) {
    SCOPED_TRACE(tracks);
    std::string seconds = "1";
    for (int t = 1; t < tracks; ++t) seconds += ",1";
    makeImage(folder.path(), seconds, "n" + std::to_string(tracks));
    MediaPlayer player(std::make_shared<CdioDrive>(
        folder.file("n" + std::to_string(tracks) + ".cue"), makeSilentSink()));
    player.Open();
    EXPECT_EQ(player.StatusNumberOfTracks(), tracks);
  }
}

TEST(CdioDrive, AFolderIsATrayThatClosesWhenItsContentsChange) {
  TempFolder tray, store;
  makeImage(store.path(), "2,3", "a");
  MediaPlayer player(std::make_shared<CdioDrive>(tray.path(), makeSilentSink(), instantTray()));
  player.Open();
  EXPECT_EQ(player.StatusMode(), MCI_MODE_OPEN);  // nothing in it
  std::filesystem::copy(store.file("a.bin"), tray.file("a.bin"));
  std::filesystem::copy(store.file("a.cue"), tray.file("a.cue"));
  EXPECT_EQ(player.StatusNumberOfTracks(), 2);
  player.Eject();
  EXPECT_EQ(player.StatusMode(), MCI_MODE_OPEN);
  EXPECT_EQ(player.StatusMode(), MCI_MODE_OPEN);  // stays open while nothing changes
  makeImage(tray.path(), "1,1,1", "b");           // another image put in: the tray closes
  EXPECT_EQ(player.StatusNumberOfTracks(), 2);    // the first image by name is the disc
  std::filesystem::remove(tray.file("a.cue"));    // taken out: the tray opens, then holds "b"
  EXPECT_EQ(player.StatusMode(), MCI_MODE_OPEN);
  EXPECT_EQ(player.StatusNumberOfTracks(), 3);
}

TEST(CdioDrive, PlayHandsTheImagesSamplesToTheSinkFromTheStartAndFromASeek) {
  TempFolder folder;
  makeImage(folder.path(), "2,3,2");
  std::string bin = readFile(folder.file("disc.bin"));
  const std::size_t track2 = 2 * 44100 * 4, seek = track2 + (1 * 75 + 20) * 2352;
  // Read plainly, as images are, and through cdio-paranoia, as a real drive is.
  for (bool paranoia : {false, true}) {
    for (auto [from, start] :
         {std::pair{packTmsf(2, 0, 0, 0), track2}, {packTmsf(2, 0, 1, 20), seek}}) {
      SCOPED_TRACE(std::string(paranoia ? "paranoia " : "plain ") + std::to_string(start));
      std::string wav = folder.file("out.wav");
      {
        CdioDrive::Options options;
        options.paranoia = paranoia;
        MediaPlayer player(
            std::make_shared<CdioDrive>(folder.file("disc.cue"), makeWavFileSink(wav), options));
        player.Open();
        player.SetPlayFrom(from);
        player.Play();
        waitUntilStopped(player);
        EXPECT_EQ(player.StatusPosition(), packTmsf(3, 0, 1, 74));
      }
      std::string heard = readFile(wav).substr(44);
      std::string expected =
          bin.substr(start, bin.size() - 2352 - start);  // to the lead-out's frame
      EXPECT_EQ(heard.size(), expected.size());
      EXPECT_TRUE(heard == expected);
    }
  }
}

TEST(CdioDrive, AReadThatTakesSecondsHoldsUpNoQueryOfThePanel) {
  TempFolder folder;
  makeImage(folder.path(), "20,3");
  std::atomic<int> reads{0};
  std::atomic<bool> inSlowRead{false};
  CdioDrive::Options options;
  options.paranoia = true;
  options.beforeRead = [&](long, int) {
    // The first read comes at once; the next takes three seconds, as retries on a scratch do.
    if (reads++ == 0) return;
    inSlowRead = true;
    std::this_thread::sleep_for(std::chrono::seconds(3));
  };
  MediaPlayer player(
      std::make_shared<CdioDrive>(folder.file("disc.cue"), makeSilentSink(), options));
  player.Open();
  player.Play();
  for (int i = 0; i < 400 && !inSlowRead; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(inSlowRead);
  auto slowest = std::chrono::steady_clock::duration::zero();
  auto timed = [&](auto query) {
    auto started = std::chrono::steady_clock::now();
    query();
    slowest = std::max(slowest, std::chrono::steady_clock::now() - started);
  };
  for (int poll = 0; poll < 10; ++poll) {
    timed([&] { EXPECT_EQ(player.StatusMode(), MCI_MODE_PLAY); });
    timed([&] { player.StatusPosition(); });
    timed([&] { EXPECT_EQ(player.StatusNumberOfTracks(), 2); });
    timed([&] { player.StatusTrackLength(1); });
  }
  // Pause and stop do not wait for the read either.
  timed([&] { player.Pause(); });
  timed([&] { player.Stop(); });
  EXPECT_LT(slowest, std::chrono::milliseconds(50));
}

TEST(CdioDrive, ReadAheadPlaysBitExactAndGaplessThroughTheTracks) {
  TempFolder folder;
  makeImage(folder.path(), "3,2,3");
  std::string bin = readFile(folder.file("disc.bin"));
  std::string wav = folder.file("out.wav");
  {
    CdioDrive::Options options;
    options.readAhead = true;
    options.readAheadLimits = {150, 75, 75};  // 2 s in memory at most, read again below 1 s
    MediaPlayer player(
        std::make_shared<CdioDrive>(folder.file("disc.cue"), makeWavFileSink(wav), options));
    player.Open();
    player.SetPlayFrom(packTmsf(1, 0, 1, 10));
    player.Play();
    waitUntilStopped(player);
  }
  const std::size_t start = (75 + 10) * 2352;
  std::string expected = bin.substr(start, bin.size() - 2352 - start);
  std::string heard = readFile(wav).substr(44);
  EXPECT_EQ(heard.size(), expected.size());
  EXPECT_TRUE(heard == expected);
}

TEST(CdioDrive, ReadAheadReadsInBurstsAndLetsTheDriveRestBetweenThem) {
  TempFolder folder;
  makeImage(folder.path(), "7,2");
  using Clock = std::chrono::steady_clock;
  std::mutex mutex;
  struct Read {
    Clock::time_point when;
    long frame;
    int count;
  };
  std::vector<Read> reads;
  std::atomic<int> rests{0};
  CdioDrive::Options options;
  options.readAhead = true;
  // The real limits scaled down from minutes to seconds: 5 s in memory, read again at 1 s left.
  options.readAheadLimits = {375, 75, 75};
  options.beforeRead = [&](long frame, int count) {
    std::lock_guard<std::mutex> lock(mutex);
    reads.push_back({Clock::now(), frame, count});
  };
  options.rested = [&] { ++rests; };
  MediaPlayer player(
      std::make_shared<CdioDrive>(folder.file("disc.cue"), makeSilentSink(), options));
  player.Open();
  auto started = Clock::now();
  player.Play();
  std::this_thread::sleep_for(std::chrono::milliseconds(5500));
  player.Stop();
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_FALSE(reads.empty());
  // Reads come in bursts (less than 0.3 s apart) with rests of well over a second between.
  int bursts = 1;
  for (std::size_t i = 1; i < reads.size(); ++i) {
    auto gap = reads[i].when - reads[i - 1].when;
    if (gap > std::chrono::milliseconds(300)) {
      EXPECT_GT(gap, std::chrono::milliseconds(1500)) << "a rest too short before read " << i;
      ++bursts;
    }
    // Each read goes on from where the last one stopped: every sector is read once.
    EXPECT_EQ(reads[i].frame, reads[i - 1].frame + reads[i - 1].count) << i;
  }
  EXPECT_EQ(reads.front().frame, 150);
  EXPECT_LT(reads.front().when - started, std::chrono::milliseconds(300));
  EXPECT_GE(bursts, 2);
  EXPECT_LE(bursts, 3);
  EXPECT_GE(rests.load(), bursts - 1);
}

}  // namespace
}  // namespace tuvo::mci
