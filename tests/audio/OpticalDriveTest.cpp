// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's drive on a CD drive: libcdio's GNU/Linux driver and cdio-paranoia on the
// emulated device. The table of contents, the samples that reach the sink, the tray and a disc
// changed, eject, the drive let rest, and the disc's CD-Text packs.
#include <cdio/cdio.h>
#include <cdio/mmc.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "app/DriveSetting.h"
#include "audio/device/MediaPlayer.h"
#include "audio/drives/OpticalDrive.h"
#include "drive/EmulatedDrive.h"
#include "metadata/CdText.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/text/Cp932.h"
#include "platform/time/Clock.h"
#include "support/CdTextPacks.h"
#include "support/DemoDisc.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace tuvo::audio {
namespace {

using emulated::DriveCall;
using emulated::EmulatedDrive;
using testing::makeDemoDisc;
using testing::readFile;
using testing::TempFolder;
using testing::waitUntilStopped;

class OpticalDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test's drive is a drive of its own, though all are at /dev/sr0: so is the lock that
    // keeps one program to a drive.
    environment.set("XDG_RUNTIME_DIR", folder.path());
    makeDemoDisc(folder.path(), "--seconds 2,3,2 --name disc");
    makeDemoDisc(folder.path(), "--seconds 4,4 --name other");
    drive.insertDisc(folder.file("disc.cue"));
  }
  bool logHas(const std::string& call, const std::string& result) const {
    for (const DriveCall& logged : drive.log()) {
      if (logged.call == call && logged.result == result) return true;
    }
    return false;
  }
  // Asks until the panel's poll sees what it should, as the one-second poll would.
  static bool sees(MediaPlayer& player, int mode,
                   std::chrono::milliseconds within = std::chrono::seconds(5)) {
    for (auto deadline = std::chrono::steady_clock::now() + within;
         std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
      if (player.statusMode() == mode) return true;
    }
    return false;
  }
  // The disc is changed by hand for the fixture's own disc, which loads.
  void expectTheNextDiscLoads(MediaPlayer& player) {
    drive.openTray();
    drive.removeDisc();
    drive.insertDisc(folder.file("disc.cue"));
    EXPECT_TRUE(sees(player, MCI_MODE_STOP));
    EXPECT_EQ(player.statusNumberOfTracks(), 3);
  }
  // Opens the drive and waits for its disc to load.
  static void openAndLoad(MediaPlayer& player) {
    player.open();
    ASSERT_TRUE(sees(player, MCI_MODE_STOP)) << "the disc did not load";
  }
  // The fixture's disc (2, 3 and 2 s of addressed samples) in a longer image, long.bin, silent
  // to block 11925: room for sheets that lay it out as a disc with a session after its audio.
  std::string writeLongImage() {
    std::string bin = readFile(folder.file("disc.bin"));
    bin.resize(11925 * 2352, '\0');
    testing::writeFile(folder.file("long.bin"), bin);
    return bin;
  }
  struct SheetPlayed {
    int tracks = 0;
    bool stopped = false;                // play came to its end
    std::string said;                    // on the diagnostics while it played
    std::vector<DriveCall> sectorReads;  // READ CD, from the disc's insertion on
    std::string heard;                   // the samples played
  };
  // Puts the disc the sheet describes in the drive, plays it from `from` until play stops, and
  // tells what came of it.
  SheetPlayed playSheet(const std::string& sheet, std::uint32_t from) {
    testing::writeFile(folder.file("sheet.cue"), sheet);
    drive.openTray();
    drive.insertDisc(folder.file("sheet.cue"));
    const std::size_t logged = drive.log().size();
    diagnostics::Collected collected;
    SheetPlayed played;
    {
      MediaPlayer player(std::make_shared<OpticalDrive>(
          "/dev/sr0", makeWavFileSink(folder.file("out.wav")), collected));
      openAndLoad(player);
      played.tracks = player.statusNumberOfTracks();
      player.setPlayFrom(from);
      player.play();
      played.stopped = waitUntilStopped(player);
    }
    played.said = collected.text();
    const std::vector<DriveCall> log = drive.log();
    for (std::size_t i = logged; i < log.size(); ++i) {
      if (log[i].call == "ioctl CDROM_SEND_PACKET READ_CD") played.sectorReads.push_back(log[i]);
    }
    played.heard = readFile(folder.file("out.wav")).substr(44);
    return played;
  }
  // What the drive says of the disc in it, once loaded.
  static std::optional<DiscSnapshot> loadedSnapshot() {
    auto device = std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink());
    MediaPlayer player(device);
    player.open();
    if (!sees(player, MCI_MODE_STOP)) return std::nullopt;
    return device->snapshot();
  }

  TempFolder folder;
  testing::ScopedEnvironment environment;
  EmulatedDrive drive{folder.file("drive"), true};
};

TEST_F(OpticalDriveTest, ReadsTheTableOfContentsAndPlaysTheDiscBitExact) {
  const std::string bin = readFile(folder.file("disc.bin"));
  const std::size_t track2 = 2 * 75 * 2352;
  {
    MediaPlayer player(
        std::make_shared<OpticalDrive>("/dev/sr0", makeWavFileSink(folder.file("out.wav"))));
    openAndLoad(player);
    EXPECT_EQ(player.statusNumberOfTracks(), 3);
    EXPECT_EQ(player.statusTrackLength(2), packMsf(0, 3, 0));
    EXPECT_EQ(player.statusLength(), packMsf(0, 6, 74));
    EXPECT_EQ(player.statusMode(), MCI_MODE_STOP);
    player.setPlayFrom(packTmsf(2, 0, 0, 0));
    player.play();
    ASSERT_TRUE(waitUntilStopped(player));
  }
  std::string heard = readFile(folder.file("out.wav")).substr(44);
  std::string expected = bin.substr(track2);  // to the disc's last sector
  EXPECT_EQ(heard.size(), expected.size());
  EXPECT_TRUE(heard == expected);
  // Read as a drive is read, with READ CD.
  EXPECT_TRUE(logHas("ioctl CDROM_SEND_PACKET READ_CD", "0"));
}

// A drive that is not there fails to open at once, as the deck says "ﾃﾞﾊﾞｲｽが開けません"; plugged
// in since, it is found by opening again (the power switch), whether it was named or is the
// system's default one. Its disc, still spinning up, is no disc until it is ready.
TEST_F(OpticalDriveTest, OpeningFindsADrivePluggedInSinceAndWaitsForNothing) {
  const bool realDriveHere = ::access("/dev/cdrom", F_OK) == 0;
  for (std::string named : {"/dev/sr0", ""}) {
    if (named.empty() && realDriveHere) continue;  // the default would be that one
    SCOPED_TRACE(named.empty() ? "the default drive" : named);
    drive.unplug();
    auto device = std::make_shared<OpticalDrive>(named, makeSilentSink());
    MediaPlayer player(device);
    EXPECT_THROW(player.open(), OpenFailed);

    // As the setting names it, before it is there: the same drive, which the power switch opens
    // once it is.
    if (!named.empty()) {
      timing::ManualClock clock;
      EXPECT_TRUE(std::dynamic_pointer_cast<OpticalDrive>(
          app::driveFromSetting(named, clock, diagnostics::standardError())));
    }
    drive.plugIn();
    emulated::DriveTiming timing;
    timing.becomingReady = std::chrono::milliseconds(1500);
    drive.setTiming(timing);
    drive.insertDisc(folder.file("disc.cue"));
    player.open();
    EXPECT_EQ(device->deviceId(), "/dev/sr0");
    EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);  // no disc yet
    EXPECT_TRUE(sees(player, MCI_MODE_STOP));
    EXPECT_EQ(player.statusNumberOfTracks(), 3);
  }
}

// The tray opened by its button and another disc put in, stopped or in play: the poll sees
// the tray open within a second, then the new disc; a read cut off by the tray is no damage.
TEST_F(OpticalDriveTest, ATrayOpenedByHandAndAnotherDiscAreSeen) {
  for (bool playing : {false, true}) {
    SCOPED_TRACE(playing ? "in play" : "stopped");
    drive.removeDisc();
    drive.insertDisc(folder.file("disc.cue"));
    diagnostics::Collected collected;
    {
      MediaPlayer player(std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink(), collected));
      openAndLoad(player);
      ASSERT_EQ(player.statusNumberOfTracks(), 3);
      if (playing) player.play();
      drive.openTray();
      EXPECT_TRUE(sees(player, MCI_MODE_OPEN, std::chrono::seconds(1)));
      drive.removeDisc();
      drive.insertDisc(folder.file("other.cue"));
      EXPECT_TRUE(sees(player, MCI_MODE_STOP));
      EXPECT_EQ(player.statusNumberOfTracks(), 2);
    }
    EXPECT_EQ(collected.text(), "");
  }
}

TEST_F(OpticalDriveTest, EjectOpensTheTray) {
  auto device = std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink());
  MediaPlayer player(device);
  openAndLoad(player);
  player.eject();
  EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);
  ASSERT_TRUE(device->settle(std::chrono::seconds(5)));
  CdIo_t* asked = cdio_open("/dev/sr0", DRIVER_DEVICE);
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(mmc_get_tray_status(asked), 1);
  cdio_destroy(asked);
  // The kernel's own eject, with no descriptor of the player's left on the drive.
  EXPECT_TRUE(logHas("ioctl CDROMEJECT", "0"));
  EXPECT_TRUE(device->trayOpen());
  // The deck closes the tray too, and the drive takes the disc up again.
  device->closeTray();
  EXPECT_TRUE(sees(player, MCI_MODE_STOP));
  EXPECT_TRUE(logHas("ioctl CDROMCLOSETRAY", "0"));
  EXPECT_FALSE(device->trayOpen());
  EXPECT_EQ(player.statusNumberOfTracks(), 3);
}

// A scratch of 40 sectors, each failing after half a second of the drive's retries: play goes
// on past it, silent where the disc cannot be read and bit-exact elsewhere, after a bounded
// effort of the drive's, and the damage is told once with its track and time.
TEST_F(OpticalDriveTest, ADamagedStretchPlaysAsSilenceAndPlayGoesOn) {
  makeDemoDisc(folder.path(), "--seconds 4,3 --address --name scratched");
  const std::string bin = readFile(folder.file("scratched.bin"));
  emulated::DriveTiming timing;
  timing.failedRead = std::chrono::milliseconds(500);
  drive.setTiming(timing);
  drive.makeUnreadable(100, 40);
  drive.insertDisc(folder.file("scratched.cue"));
  diagnostics::Collected collected;
  {
    MediaPlayer player(std::make_shared<OpticalDrive>(
        "/dev/sr0", makeWavFileSink(folder.file("out.wav")), collected));
    openAndLoad(player);
    player.play();
    ASSERT_TRUE(waitUntilStopped(player));
  }
  const std::string said = collected.text();
  const std::string heard = readFile(folder.file("out.wav")).substr(44);
  ASSERT_EQ(heard.size(), bin.size()) << said;  // the position kept time to the end
  constexpr std::size_t kSector = 2352;
  for (std::size_t sector = 0; sector < heard.size() / kSector; ++sector) {
    std::string got = heard.substr(sector * kSector, kSector);
    if (sector >= 100 && sector < 140) {
      EXPECT_EQ(got, std::string(kSector, '\0')) << "sector " << sector;
    } else if (sector < 75 || sector >= 165) {  // the damage may take a few neighbours along
      EXPECT_TRUE(got == bin.substr(sector * kSector, kSector)) << "sector " << sector;
    }
  }
  double failing = 0;
  for (const DriveCall& call : drive.log()) {
    if (call.call == "ioctl CDROM_SEND_PACKET READ_CD" && call.failed()) failing += call.duration;
  }
  EXPECT_LE(failing, 2.1) << "the drive was kept on the damage";
  EXPECT_EQ(said,
            "tuvo32: /dev/sr0: the disc cannot be read at track 1, 0:01; playing silence "
            "there\n");
}

// A USB drive unplugged in play: within a second the deck holds no disc and play has stopped,
// with only a few calls a second on the missing device; plugged back in, its disc loads again.
TEST_F(OpticalDriveTest, AnUnpluggedDriveHoldsNoDiscUntilItComesBack) {
  MediaPlayer player(std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink()));
  openAndLoad(player);
  player.play();
  ASSERT_EQ(player.statusMode(), MCI_MODE_PLAY);
  drive.unplug();
  const std::size_t before = drive.log().size();
  EXPECT_TRUE(sees(player, MCI_MODE_OPEN, std::chrono::seconds(1)));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  std::vector<DriveCall> log = drive.log();
  std::map<std::string, int> calls;
  for (std::size_t i = before; i < log.size(); ++i)
    ++calls[log[i].threadName + " " + log[i].call + " " + log[i].result];
  std::string seen;
  for (const auto& [call, count] : calls) seen += call + " x" + std::to_string(count) + "\n";
  EXPECT_LE(log.size() - before, 3u * 5u) << "more than a few calls a second on a missing drive:\n"
                                          << seen;
  drive.plugIn();
  EXPECT_TRUE(sees(player, MCI_MODE_STOP));
  EXPECT_EQ(player.statusNumberOfTracks(), 3);
}

// Where the desktop tells of drives plugged in (udev), a drive that has gone is not looked for
// at all until word comes that a drive is back; then its disc loads within a second.
TEST_F(OpticalDriveTest, AGoneDriveIsLookedForWhenWordComesThatItIsBack) {
  std::mutex mutex;
  DriveArrivals::Changed tell;
  OpticalDrive::Options options;
  options.arrivals = [&](DriveArrivals::Changed changed) {
    std::lock_guard<std::mutex> lock(mutex);
    tell = std::move(changed);
    return std::make_unique<DriveArrivals>();
  };
  MediaPlayer player(std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink(), options));
  openAndLoad(player);
  player.play();
  drive.unplug();
  EXPECT_TRUE(sees(player, MCI_MODE_OPEN, std::chrono::seconds(1)));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::size_t calls = drive.log().size();
  drive.plugIn();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);  // no word yet
  EXPECT_EQ(drive.log().size(), calls) << "the missing drive was looked for";
  {
    std::lock_guard<std::mutex> lock(mutex);
    tell();
  }
  EXPECT_TRUE(sees(player, MCI_MODE_STOP, std::chrono::seconds(1)));
}

// A tray another program keeps locked does not open: the deck holds its disc still.
TEST_F(OpticalDriveTest, AnEjectRefusedByALockLeavesTheDiscIn) {
  auto device = std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink());
  MediaPlayer player(device);
  openAndLoad(player);
  drive.lockTray(true);
  player.eject();
  ASSERT_TRUE(device->settle(std::chrono::seconds(5)));
  EXPECT_EQ(player.statusMode(), MCI_MODE_STOP);
  EXPECT_EQ(player.statusNumberOfTracks(), 3);
  EXPECT_TRUE(logHas("ioctl CDROMEJECT", "-1 EBUSY"));
}

// A disc whose table of contents makes no sense (a track that starts before the one ahead of it)
// is refused once: said once, and its table of contents not read again until the drive reports
// another disc, which then loads.
TEST_F(OpticalDriveTest, ADiscWhoseTableOfContentsMakesNoSenseIsRefusedOnce) {
  testing::writeFile(folder.file("backwards.cue"),
                     "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:03:00\n"
                     "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n");
  drive.removeDisc();
  drive.insertDisc(folder.file("backwards.cue"));
  diagnostics::Collected collected;
  MediaPlayer player(std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink(), collected));
  player.open();
  // Three seconds of the deck's polls, and the drive's looks twice a second.
  for (int poll = 0; poll < 15; ++poll) {
    EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  const std::string said = collected.text();
  std::size_t times = 0;
  for (std::size_t at = said.find("makes no sense"); at != std::string::npos;
       at = said.find("makes no sense", at + 1)) {
    ++times;
  }
  EXPECT_EQ(times, 1u) << said;
  // Its header asked once by the deck (the track numbers checked) and once by libcdio, at the
  // one load: the table of contents is not read again.
  const std::vector<DriveCall> log = drive.log();
  EXPECT_EQ(
      std::count_if(log.begin(), log.end(),
                    [](const DriveCall& call) { return call.call == "ioctl CDROMREADTOCHDR"; }),
      2);
  expectTheNextDiscLoads(player);
}

// A disc taken out and another put in by hand while the drive rests (play running from memory)
// is seen at the drive's next look, within a second and a half, and the other disc loads as
// soon as it is ready; the looks never wake the drive from standby.
TEST_F(OpticalDriveTest, ADiscChangedByHandWhileTheDriveRestsIsSeenAtOnce) {
  makeDemoDisc(folder.path(), "--seconds 1,1,1,1,1,1,1 --name seven");
  emulated::DriveTiming timing;
  timing.spinUp = std::chrono::milliseconds(1500);
  timing.becomingReady = std::chrono::milliseconds(500);
  drive.setTiming(timing);
  MediaPlayer player(std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink()));
  openAndLoad(player);
  player.setPlayFrom(packTmsf(1, 0, 0, 0));
  player.play();
  // The disc is read ahead and the drive put in standby while play goes on from memory.
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       !logHas("ioctl CDROM_SEND_PACKET START_STOP_UNIT", "0") &&
       std::chrono::steady_clock::now() < deadline;)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(logHas("ioctl CDROM_SEND_PACKET START_STOP_UNIT", "0"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // resting
  const std::size_t rested = drive.log().size();
  drive.openTray();
  EXPECT_TRUE(sees(player, MCI_MODE_OPEN, std::chrono::milliseconds(1500)))
      << "the open tray was not seen";
  drive.removeDisc();
  drive.insertDisc(folder.file("seven.cue"));
  // Its own half a second of becoming ready, then the next look.
  EXPECT_TRUE(sees(player, MCI_MODE_STOP, std::chrono::milliseconds(2500)))
      << "the new disc did not load";
  EXPECT_EQ(player.statusNumberOfTracks(), 7);
  // Nothing between the rest and the tray's opening took the spin-up time.
  const std::vector<DriveCall> log = drive.log();
  for (std::size_t i = rested; i < log.size() && log[i].call.find("READ_CD") == std::string::npos;
       ++i)
    EXPECT_LT(log[i].duration, 1.0) << log[i].call << " " << log[i].detail;
}

// Once the read-ahead has the rest of the disc in memory, the drive is put in standby.
TEST_F(OpticalDriveTest, TheDriveRestsOnceTheDiscIsReadAhead) {
  MediaPlayer player(std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink()));
  openAndLoad(player);
  player.setPlayFrom(packTmsf(3, 0, 0, 0));
  player.play();
  ASSERT_TRUE(waitUntilStopped(player));
  EXPECT_TRUE(logHas("ioctl CDROM_SEND_PACKET START_STOP_UNIT", "0"));
  std::vector<DriveCall> log = drive.log();
  auto rest = std::find_if(log.begin(), log.end(), [](const DriveCall& call) {
    return call.call == "ioctl CDROM_SEND_PACKET START_STOP_UNIT";
  });
  ASSERT_NE(rest, log.end());
  EXPECT_EQ(rest->detail, "power 3");  // standby
  const auto restAt = rest - log.begin();

  // Woken by the next play, it is told its speed again before it reads: drives forget it.
  player.setPlayFrom(packTmsf(1, 0, 0, 0));
  player.play();
  ASSERT_TRUE(waitUntilStopped(player));
  log = drive.log();
  auto isSpeed = [](const DriveCall& call) {
    return call.call == "ioctl CDROM_SELECT_SPEED" ||
           call.call == "ioctl CDROM_SEND_PACKET SET_CD_SPEED";
  };
  rest = log.begin() + restAt;
  auto woken = std::find_if(rest, log.end(), [](const DriveCall& call) {
    return call.call.find("READ") != std::string::npos;
  });
  ASSERT_NE(woken, log.end());
  std::string calls;
  for (auto call = rest; call <= woken; ++call) calls += call->call + " " + call->detail + "\n";
  EXPECT_NE(std::find_if(rest, woken, isSpeed), woken) << "read at the drive's own speed:\n"
                                                       << calls;
}

// Reading ahead, the drive reads in bursts and rests between them: every sector is read once,
// in order, the first burst fills the memory allowed, the drive is put in standby, and the next
// burst begins only once that has played down, reading only what has played since.
TEST_F(OpticalDriveTest, TheDriveReadsInBurstsAndRestsBetweenThem) {
  makeDemoDisc(folder.path(), "--seconds 7,2 --name long");
  drive.insertDisc(folder.file("long.cue"));
  OpticalDrive::Options options;
  // The real limits scaled down from minutes to seconds: 5 s in memory, read again at 1 s left.
  options.readAheadLimits = {375, 75, 25};
  std::atomic<int> rests{0};
  options.rested = [&] { ++rests; };
  MediaPlayer player(std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink(), options));
  openAndLoad(player);
  player.play();
  // Until the second burst has begun and rested again.
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       rests < 2 && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  player.stop();
  ASSERT_GE(rests, 2);
  std::vector<long> bursts{0};
  long next = 0;
  for (const DriveCall& call : drive.log()) {
    if (call.call == "ioctl CDROM_SEND_PACKET START_STOP_UNIT" && call.detail == "power 3") {
      if (bursts.back() > 0) bursts.push_back(0);
    } else if (call.call == "ioctl CDROM_SEND_PACKET READ_CD" && call.result == "0" &&
               call.detail.find("sub q") == std::string::npos) {  // not the load's look at Q
      long lba = -1, count = 0;
      std::sscanf(call.detail.c_str(), "lba %ld count %ld", &lba, &count);
      EXPECT_EQ(lba, next) << "each read goes on where the last one stopped";
      next = lba + count;
      bursts.back() += count;
    }
  }
  ASSERT_GE(bursts.size(), 2u);
  EXPECT_GE(bursts[0], 375);  // the first burst fills the memory allowed
  EXPECT_GT(bursts[1], 0);
  EXPECT_LT(bursts[1], 375);  // the next reads only what has played since
}

// A drive reports every disc as it is: one long track, 99 tracks, a CD-ROM with no audio.
TEST_F(OpticalDriveTest, DiscsOfOneAndNinetyNineTracksAndCdRomsAreReportedAsTheyAre) {
  std::string ninetyNine = "1";
  for (int t = 1; t < 99; ++t) ninetyNine += ",1";
  makeDemoDisc(folder.path(), "--seconds 30 --name one");
  makeDemoDisc(folder.path(), "--seconds " + ninetyNine + " --name many");
  testing::writeFile(folder.file("rom.cue"),
                     "FILE \"disc.bin\" BINARY\n  TRACK 01 MODE1/2352\n"
                     "    INDEX 01 00:00:00\n");
  const struct {
    const char* sheet;
    int tracks;
    bool audio;
  } cases[] = {{"one.cue", 1, true}, {"many.cue", 99, true}, {"rom.cue", 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    drive.openTray();
    drive.insertDisc(folder.file(c.sheet));
    auto device = std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink());
    MediaPlayer player(device);
    openAndLoad(player);
    EXPECT_EQ(player.statusNumberOfTracks(), c.tracks);
    ASSERT_TRUE(device->disc());
    EXPECT_EQ(device->disc()->hasAudio(), c.audio);
  }
}

// A table of contents whose tracks are numbered past 99 (a drive may say up to 255) holds no
// disc, and the drive's thread goes on to the next one: the numbers are never counted past 255.
TEST_F(OpticalDriveTest, TrackNumbersPastNinetyNineAreNoDisc) {
  testing::writeFile(folder.file("numbers.cue"),
                     "FILE \"disc.bin\" BINARY\n  TRACK 254 AUDIO\n    INDEX 01 00:00:00\n"
                     "  TRACK 255 AUDIO\n    INDEX 01 00:02:00\n");
  drive.removeDisc();
  drive.insertDisc(folder.file("numbers.cue"));
  auto device = std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink());
  MediaPlayer player(device);
  player.open();
  ASSERT_TRUE(device->settle(std::chrono::seconds(10))) << "the drive's thread is stuck";
  EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);
  expectTheNextDiscLoads(player);
}

// A drive whose first track starts after the disc's first sector holds a song before it when
// something is heard there: it plays bit-exact on into track 1. A pregap of silence is none.
TEST_F(OpticalDriveTest, TheSongHiddenBeforeTrackOneIsFoundAndPlaysOnIntoIt) {
  makeDemoDisc(folder.path(), "--seconds 10,3,3 --address --name hidden");
  const std::string bin = readFile(folder.file("hidden.bin"));
  testing::writeFile(folder.file("silent.bin"),
                     std::string(750 * 2352, '\0') + bin.substr(750 * 2352));
  const std::string tracks =
      " BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:10:00\n  TRACK 02 AUDIO\n    INDEX 01 00:13:00\n";
  for (const std::string name : {"hidden", "silent"}) {
    SCOPED_TRACE(name);
    testing::writeFile(folder.file("htoa.cue"), "FILE \"" + name + ".bin\"" + tracks);
    drive.openTray();
    drive.insertDisc(folder.file("htoa.cue"));
    {
      auto device =
          std::make_shared<OpticalDrive>("/dev/sr0", makeWavFileSink(folder.file("out.wav")));
      MediaPlayer player(device);
      openAndLoad(player);
      const DiscLayout* disc = device->disc();
      ASSERT_TRUE(disc);
      EXPECT_EQ(disc->start(1), 900);
      if (name == "silent") {
        EXPECT_FALSE(disc->hiddenTrackStart());
        continue;
      }
      ASSERT_EQ(disc->hiddenTrackStart(), std::optional<long>(150));
      device->playFrom(150);
      ASSERT_TRUE(waitUntilStopped(player));
    }
    const std::string heard = readFile(folder.file("out.wav")).substr(44);
    EXPECT_EQ(heard.size(), bin.size());
    EXPECT_TRUE(heard == bin);
  }
}

// A table of contents that lies is played as far as it can be trusted, and said once: tracks past
// its lead-out and a later session's tracks are not played, nothing is read past the lead-out or
// in the gap before a later session, and the disc keeps the track count and length it reports.
TEST_F(OpticalDriveTest, ATableOfContentsThatLiesIsPlayedAsFarAsItCanBeTrusted) {
  const std::string bin = writeLongImage();
  const std::string threeTracks =
      "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n"
      "  TRACK 03 AUDIO\n    INDEX 01 00:05:00\n";
  const struct {
    const char* name;
    std::string sheet;
    int tracks;
    long audioTo;  // the blocks of the image heard, from the first
    std::string said;
  } cases[] = {
      // The lead-out inside track 2: track 3 starts past the disc's end.
      {"a lead-out before the last track",
       "FILE \"disc.bin\" BINARY\nREM TOC-LEADOUT 00:04:00\n" + threeTracks, 3, 300,
       "the disc's table of contents lists track 3 past the disc's end: playing tracks 1 to 2"},
      // Key2Audio: the audio, a data track in a second session, a lead-out far past the
      // pressed area.
      {"a data session and a lead-out past the pressing",
       "FILE \"long.bin\" BINARY\nREM TOC-LEADOUT 70:00:00\n" + threeTracks +
           "REM SESSION 2\n  TRACK 04 MODE1/2352\n    INDEX 01 02:42:00\n",
       4, 750, ""},
      // Cactus Data Shield: a second session whose track claims to be audio.
      {"audio claimed in a second session",
       "FILE \"long.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
       "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\nREM SESSION 2\n  TRACK 03 AUDIO\n"
       "    INDEX 01 02:37:00\n",
       3, 375,
       "the disc's table of contents lists track 3 in a later session: playing tracks 1 to 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SheetPlayed played = playSheet(c.sheet, packTmsf(1, 0, 0, 0));
    EXPECT_EQ(played.tracks, c.tracks);
    ASSERT_TRUE(played.stopped);
    if (c.said.empty()) {
      EXPECT_EQ(played.said, "");
    } else {
      EXPECT_NE(played.said.find(c.said), std::string::npos) << played.said;
      EXPECT_EQ(played.said.find("table of contents"), played.said.rfind("table of contents"))
          << played.said;
    }
    for (const DriveCall& read : played.sectorReads) {
      long lba = -1, count = 0;
      std::sscanf(read.detail.c_str(), "lba %ld count %ld", &lba, &count);
      EXPECT_TRUE(lba >= 0 && lba + count <= c.audioTo) << read.detail;
      EXPECT_EQ(read.result, "0") << read.detail;
    }
    const std::string& heard = played.heard;
    EXPECT_EQ(heard.size(), std::size_t(c.audioTo) * 2352);
    EXPECT_TRUE(heard == bin.substr(0, std::size_t(c.audioTo) * 2352));
  }
}

// Only a disc's audio is read: a mixed-mode disc's data track 1, and an enhanced CD's gap before
// its data session, are never read, and nothing is said of them.
TEST_F(OpticalDriveTest, DataTracksAreNeitherReadNorTakenForDamage) {
  // The disc's 7 s, then room for an enhanced CD's data session 11400 blocks after its audio.
  const std::string bin = writeLongImage();
  const struct {
    const char* name;
    std::string sheet;
    std::uint32_t from;
    long audioFrom, audioTo;  // the blocks of the image heard
  } cases[] = {
      {"mixed mode",
       "FILE \"disc.bin\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
       "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n  TRACK 03 AUDIO\n    INDEX 01 00:05:00\n",
       packTmsf(2, 0, 0, 0), 150, 525},
      // The audio ends 11400 blocks before the data session (its lead-out, the next session's
      // lead-in and pregap lie between).
      {"enhanced CD",
       "FILE \"long.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
       "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n  TRACK 03 MODE1/2352\n"
       "    INDEX 01 02:37:00\n",
       packTmsf(1, 0, 0, 0), 0, 375},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SheetPlayed played = playSheet(c.sheet, c.from);
    ASSERT_TRUE(played.stopped);
    EXPECT_EQ(played.said, "");
    for (const DriveCall& read : played.sectorReads) {
      long lba = -1, count = 0;
      std::sscanf(read.detail.c_str(), "lba %ld count %ld", &lba, &count);
      EXPECT_TRUE(lba >= c.audioFrom && lba + count <= c.audioTo) << read.detail;
    }
    const std::string& heard = played.heard;
    const std::string audio =
        bin.substr(std::size_t(c.audioFrom) * 2352, std::size_t(c.audioTo - c.audioFrom) * 2352);
    EXPECT_EQ(heard.size(), audio.size());
    EXPECT_TRUE(heard == audio);
  }
}

// A track mastered with pre-emphasis is flagged in the drive's table of contents, or, on some
// pressings, only in the Q sub-channel of its sectors, read once as the disc loads.
TEST_F(OpticalDriveTest, PreEmphasisComesFromTheTableOfContentsOrTheSubChannel) {
  const struct {
    const char* name;
    const char* line;  // under track 2 in the sheet
    PreEmphasis from;
  } cases[] = {
      {"the table of contents", "    FLAGS PRE\n", PreEmphasis::TableOfContents},
      {"the Q sub-channel only", "    REM Q-FLAGS PRE\n", PreEmphasis::SubChannel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string sheet = readFile(folder.file("disc.cue"));
    const std::size_t track2 = sheet.find('\n', sheet.find("TRACK 02 AUDIO"));
    sheet.insert(track2 + 1, c.line);
    testing::writeFile(folder.file("flagged.cue"), sheet);
    drive.openTray();
    drive.insertDisc(folder.file("flagged.cue"));
    std::optional<DiscSnapshot> snapshot = loadedSnapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->layout.preEmphasis(1), PreEmphasis::None);
    EXPECT_EQ(snapshot->layout.preEmphasis(2), c.from);
    EXPECT_EQ(snapshot->layout.preEmphasis(3), PreEmphasis::None);
  }
}

// The disc's CD-Text packs, an English and a Japanese block, as the drive reads them from the
// lead-in: handed on whole, and read as the titles they carry.
TEST_F(OpticalDriveTest, TheDiscsCdTextPacksComeFromTheDrive) {
  using text::literal;
  testing::PackWriter writer;
  writer.block(0, 0x00, 0x09, {"Demo Album", "Morning", "Wind", "Night"},
               {"Tamuro Band", "", "", ""});
  writer.block(1, 0x80, 0x69, {literal("デモ"), literal("朝"), literal("風"), literal("夜")},
               {literal("タムロ"), "", "", ""});
  const std::vector<std::uint8_t> packs = writer.bytes(true);
  testing::writeFile(folder.file("packs.bin"), std::string(packs.begin(), packs.end()));
  drive.setCdTextPacks(folder.file("packs.bin"));

  std::optional<DiscSnapshot> snapshot = loadedSnapshot();
  ASSERT_TRUE(snapshot);
  EXPECT_TRUE(snapshot->cdTextPacks == packs);
  std::vector<metadata::DiscTitles> blocks = metadata::cdTextFromPacks(snapshot->cdTextPacks);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].title, "Demo Album");
  EXPECT_EQ(blocks[0].trackTitles.at(2), "Night");
  EXPECT_EQ(blocks[1].title, "デモ");  // read back from code page 932
  EXPECT_EQ(blocks[1].artist, "タムロ");
  EXPECT_EQ(blocks[1].trackTitles.at(0), "朝");
}

}  // namespace
}  // namespace tuvo::audio
