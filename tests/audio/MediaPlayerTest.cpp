// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/DriveSetting.h"
#include "audio/device/CommandLog.h"
#include "audio/device/MediaPlayer.h"
#include "audio/transport/DriveLock.h"
#include "audio/transport/SimulatedDrive.h"
#include "platform/text/Cp932.h"
#include "platform/time/Clock.h"

namespace tuvo::audio {
namespace {

// A CD plays 75 sectors a second. Disc lengths below are in sectors, so seconds are multiplied by
// this, while the manual clock advances in milliseconds.
constexpr long kSecond = 75;

// The first field sits in the lowest byte. In 0x280F0203 the bytes from the low end are track 3,
// minute 2, second 15 and frame 40 (0x28). The MSF form drops the track, so the minute 44 (0x2C)
// is lowest. A minute is 60 * 75 = 4500 sectors.
TEST(PackedTimes, WorkedValues) {
  EXPECT_EQ(packTmsf(3, 2, 15, 40), 0x280F0203u);
  EXPECT_EQ(packMsf(44, 37, 27), 0x1B252Cu);
  EXPECT_EQ(msfOfSectors(44 * 4500 + 37 * 75 + 27), 0x1B252Cu);
  EXPECT_EQ(sectorsOfMsf(0x1B252Cu), 44 * 4500 + 37 * 75 + 27);
}

TEST(DiscLayout, LengthsFollowTheOriginalDriver) {
  // Tracks start at 150, 1000 and 5000; the lead-out is at 9000.
  DiscLayout disc(1, {{150, true}, {1000, true}, {5000, true}}, 9000);
  // A track runs up to the start of the next one: 1000 - 150 = 850.
  EXPECT_EQ(disc.trackLength(1), 850);
  EXPECT_EQ(disc.trackLength(2), 4000);
  EXPECT_EQ(disc.trackLength(3), 3999);  // one sector short of the lead-out
  EXPECT_EQ(disc.discLength(), 8849);    // lead-out - first start - 1 = the sum of the tracks
  EXPECT_EQ(disc.trackTimeAt(1000 + 15 * 75 + 40), (TrackTime{2, 0, 15, 40}));
  EXPECT_EQ(disc.sectorAt(TrackTime{2, 0, 15, 40}), 1000 + 15 * 75 + 40);
  // A position past the lead-out is clamped, not refused: 3999 sectors are 53 * 75 + 24, hence
  // 0:53:24.
  EXPECT_EQ(disc.trackTimeAt(20000), (TrackTime{3, 0, 53, 24}));  // the end: track 3 at its length
}

// A player over a simulated three-track disc of 200, 100 and 300 seconds. Time moves only when a
// test advances the clock, so positions are exact and nothing sleeps.
class MediaPlayerTest : public ::testing::Test {
 protected:
  MediaPlayerTest() { drive->insertDisc({200 * kSecond, 100 * kSecond, 300 * kSecond}); }
  std::uint32_t expectedLength(long sectors) { return msfOfSectors(sectors); }

  // Members are built in this order: the drive takes the clock, and the player takes the drive and
  // the log, so each must stand below what it uses.
  timing::ManualClock clock;
  std::shared_ptr<SimulatedDrive> drive = std::make_shared<SimulatedDrive>(clock);
  std::shared_ptr<CommandLog> log = std::make_shared<CommandLog>();
  MediaPlayer player{drive, log};
};

TEST_F(MediaPlayerTest, OpenLearnsEjectAndSetsTmsfItself) {
  player.open();
  // The log is compared before the status questions below, so it holds just what open itself sent.
  EXPECT_EQ(log->described(),
            (std::vector<std::string>{"open", "capability can eject", "set time format 10"}));
  EXPECT_EQ(player.statusNumberOfTracks(), 3);
  EXPECT_EQ(player.statusLength(), expectedLength(600 * kSecond));
  EXPECT_EQ(player.statusTrackLength(2), expectedLength(100 * kSecond));
  EXPECT_EQ(player.statusTrackLength(3), expectedLength(300 * kSecond));
  EXPECT_EQ(player.statusPosition(), packTmsf(1, 0, 0, 0));
  EXPECT_EQ(player.statusMode(), MCI_MODE_STOP);
}

TEST_F(MediaPlayerTest, OperationsRaiseTheDeviceErrorWhileClosedExceptTheFiveThatDoNot) {
  const std::string noDevice = text::literal("MCI ﾃﾞﾊﾞｲｽがありません");
  // Tells whether an operation threw DeviceError, and checks the message too. An exception of
  // another type passes through and fails the test.
  auto raises = [&](auto operation) {
    try {
      operation();
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.what(), noDevice);
      return true;
    }
    return false;
  };
  EXPECT_TRUE(raises([&] { player.statusNumberOfTracks(); }));
  EXPECT_TRUE(raises([&] { player.statusLength(); }));
  EXPECT_TRUE(raises([&] { player.statusTrackLength(1); }));
  EXPECT_TRUE(raises([&] { player.play(); }));
  EXPECT_TRUE(raises([&] { player.stop(); }));
  EXPECT_TRUE(raises([&] { player.pause(); }));
  EXPECT_TRUE(raises([&] { player.eject(); }));
  EXPECT_FALSE(raises([&] { player.close(); }));
  EXPECT_FALSE(raises([&] { player.statusMode(); }));
  EXPECT_FALSE(raises([&] { player.statusPosition(); }));
  EXPECT_FALSE(raises([&] { player.setTimeFormat(MCI_FORMAT_TMSF); }));
  EXPECT_FALSE(raises([&] { player.setPlayFrom(3); }));
  EXPECT_TRUE(log->commands().empty());  // Close of a closed device sends nothing
}

// The rows are one continuous session, not separate cases: each starts from the state and clock
// the row before it left, so adding, removing or reordering one shifts the positions expected
// after it.
TEST_F(MediaPlayerTest, ModesAndPositionsInEveryState) {
  player.open();
  struct Row {
    const char* state;
    std::function<void()> reach;
    int mode;
    std::uint32_t position;
  };
  const Row rows[] = {
      {"stopped at the start", [] {}, MCI_MODE_STOP, packTmsf(1, 0, 0, 0)},
      {"playing track 2 from its start, 3 s in",
       [&] {
         player.setPlayFrom(2);
         player.play();
         clock.advance(3000);
       },
       MCI_MODE_PLAY, packTmsf(2, 0, 3, 0)},
      {"paused 1 s later",
       [&] {
         clock.advance(1000);
         // Track time stands at 3 + 1 = 4 s here; the 5 s that pass after the pause must not
         // count.
         player.pause();
         clock.advance(5000);
       },
       MCI_MODE_PAUSE, packTmsf(2, 0, 4, 0)},
      {"resumed by a second pause",
       [&] {
         // Pause toggles: sent while paused it resumes, and 4 + 2 gives 6 s. The next row's 100 s
         // reach 106 s, which is 6 s past the end of the 100-second track 2.
         player.pause();
         clock.advance(2000);
       },
       MCI_MODE_PLAY, packTmsf(2, 0, 6, 0)},
      {"ran on into track 3", [&] { clock.advance(100000); }, MCI_MODE_PLAY, packTmsf(3, 0, 6, 0)},
      {"stopped",
       [&] {
         player.stop();
         clock.advance(5000);
       },
       MCI_MODE_STOP, packTmsf(3, 0, 6, 0)},
      {"play without a start goes on where it stood",
       [&] {
         player.play();
         clock.advance(1000);
       },
       MCI_MODE_PLAY, packTmsf(3, 0, 7, 0)},
      {"at the end of the disc: the last track at its length", [&] { clock.advance(400000); },
       MCI_MODE_STOP, packTmsf(3, 5, 0, 0)},
      {"tray opened by eject", [&] { player.eject(); }, MCI_MODE_OPEN, packTmsf(0, 0, 0, 0)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    row.reach();
    EXPECT_EQ(player.statusMode(), row.mode);
    EXPECT_EQ(player.statusPosition(), row.position);
  }
  EXPECT_EQ(player.statusNumberOfTracks(), 0);  // no disc: outside 2..50
}

TEST_F(MediaPlayerTest, NoDiscOrAnOpenTrayReportOpenAndNoTracks) {
  player.open();
  drive->takeOutDisc();
  EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);
  EXPECT_EQ(player.statusNumberOfTracks(), 0);
  drive->insertDisc({10 * kSecond, 10 * kSecond});
  EXPECT_EQ(player.statusNumberOfTracks(), 2);
  drive->setNotReady(true);
  EXPECT_EQ(player.statusMode(), MCI_MODE_NOT_READY);
}

// setPlayFrom sends nothing by itself; the start goes out with the next play and is then
// forgotten. The logged 00000003 is a packed time with track 3 in its low byte and zero for the
// rest.
TEST_F(MediaPlayerTest, APlayStartIsRememberedForTheNextPlayOnly) {
  player.open();
  log->clear();
  player.setPlayFrom(3);
  EXPECT_TRUE(log->commands().empty());
  player.play();
  player.play();
  EXPECT_EQ(log->described(), (std::vector<std::string>{"play from 00000003", "play"}));
}

TEST_F(MediaPlayerTest, DataTracksAreCountedAndSkipped) {
  drive->insertDisc(
      DiscLayout::fromLengths({10 * kSecond, 20 * kSecond, 30 * kSecond}, 1, {true, false, true}));
  player.open();
  EXPECT_EQ(player.statusNumberOfTracks(), 3);
  player.setPlayFrom(2);  // a data track: play starts at the next audio track
  player.play();
  EXPECT_EQ(player.statusPosition(), packTmsf(3, 0, 0, 0));
  player.setPlayFrom(1);
  player.play();
  // 10 s finish track 1, the 20 s of data take no time, and the other 2 s fall in track 3.
  clock.advance(12000);  // runs out of track 1 and over the data track
  EXPECT_EQ(player.statusPosition(), packTmsf(3, 0, 2, 0));
}

TEST_F(MediaPlayerTest, EjectIsSentOnlyWhenTheDriveCanEject) {
  // Set before open, because open is when the player asks whether the drive can eject.
  drive->setCanEject(false);
  player.open();
  log->clear();
  player.eject();
  EXPECT_TRUE(log->commands().empty());
  EXPECT_EQ(player.statusMode(), MCI_MODE_STOP);
}

TEST_F(MediaPlayerTest, RefusedOpensAreOpenFailuresAndLeaveTheDeviceClosed) {
  for (auto refusal : {OpenRefusal::NoSuchDrive, OpenRefusal::HeldByAnotherProgram}) {
    drive->refuseOpen(refusal);
    EXPECT_THROW(player.open(), OpenFailed);
    EXPECT_FALSE(player.isOpen());
    EXPECT_THROW(player.statusLength(), DeviceError);
  }
  // The same player opens once the refusal is lifted, so the failed attempts left nothing behind
  // that blocks it.
  drive->refuseOpen(std::nullopt);
  EXPECT_NO_THROW(player.open());
}

TEST(DriveLock, OneProgramHoldsADriveAtATime) {
  timing::ManualClock clock;
  // The process number keeps test runs going on side by side from contending for one lock.
  const std::string id = "lock-test-" + std::to_string(getpid());
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child opens the drive, reports through one pipe and holds on until a byte comes through
  // the other. It leaves by _exit without closing the player, so the end of the process is what
  // frees the lock, and the copied test runner does not carry on in the child.
  if (child == 0) {
    MediaPlayer holder(std::make_shared<SimulatedDrive>(clock, id));
    holder.open();
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1 || read(done[0], &byte, 1) != 1) _exit(1);
    _exit(0);
  }
  char byte = 0;
  // Blocks until the child has the drive; without this wait the second open could win the race.
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  MediaPlayer second(std::make_shared<SimulatedDrive>(clock, id));
  try {
    second.open();
    FAIL() << "opened a drive another program holds";
  } catch (const OpenFailed& failed) {
    EXPECT_EQ(failed.code(), MCIERR_MUST_USE_SHAREABLE);
  }
  ASSERT_EQ(write(done[1], &byte, 1), 1);
  int status = 0;
  // The child must be gone before the next open, or its lock could still be held.
  waitpid(child, &status, 0);
  EXPECT_NO_THROW(second.open());  // the end of the holder's process released it
  MediaPlayer third(std::make_shared<SimulatedDrive>(clock, id));
  // The lock also keeps out a second player in the same process, not just another program.
  EXPECT_THROW(third.open(), OpenFailed);
  second.close();
  EXPECT_NO_THROW(third.open());
  third.close();
  // No lock file outlives its holder.
  EXPECT_FALSE(std::filesystem::exists(DriveLock::lockPathFor(id)));
}

TEST(DriveSetting, SimulatedDiscFromTheSetting) {
  timing::ManualClock clock;
  MediaPlayer player(app::driveFromSetting("sim:185,242,200", clock, diagnostics::standardError()));
  player.open();
  EXPECT_EQ(player.statusNumberOfTracks(), 3);
  // The setting gives lengths in seconds: 242 s is 4:02.
  EXPECT_EQ(player.statusTrackLength(2), packMsf(4, 2, 0));
  // A malformed length does not fail when the drive is made; it surfaces as OpenFailed from open.
  MediaPlayer broken(app::driveFromSetting("sim:185,x", clock, diagnostics::standardError()));
  EXPECT_THROW(broken.open(), OpenFailed);
}

}  // namespace
}  // namespace tuvo::audio
