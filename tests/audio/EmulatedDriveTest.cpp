// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated drive as libcdio's own GNU/Linux driver and the kernel's interface meet it: the
// table of contents, bit-exact reads through paranoia and by another program (cd-paranoia),
// the tray and the disc as the kernel reports them, the drive's time, damaged sectors, one call
// at a time, the cable, and eject's rules.
#include <cdio/cdio.h>
#include <cdio/mmc.h>
#include <cdio/mmc_ll_cmds.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "drive/EmulatedDrive.h"
#include "support/DemoDisc.h"
#include "support/TempFolder.h"

namespace tuvo::emulated {
namespace {

using namespace std::chrono_literals;
using testing::makeDemoDisc;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

constexpr std::size_t kSector = 2352;

// A disc of 3, 4 and 5 seconds (tracks at blocks 0, 225 and 525, lead-out 900) in the drive.
class EmulatedDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    makeDemoDisc(folder.path(), "--seconds 3,4,5 --name disc");
    image = readFile(folder.file("disc.bin"));
    drive.insertDisc(folder.file("disc.cue"));
  }
  CdIo_t* open() { return cdio_open(drive.devicePath().c_str(), DRIVER_DEVICE); }
  // The calls of this name, in order.
  std::vector<DriveCall> calls(const std::string& name) const {
    std::vector<DriveCall> found;
    for (DriveCall& call : drive.log()) {
      if (call.call == name) found.push_back(std::move(call));
    }
    return found;
  }

  TempFolder folder;
  EmulatedDrive drive{folder.file("drive"), true};
  std::string image;
};

struct CdioCloser {
  void operator()(CdIo_t* cdio) const { cdio_destroy(cdio); }
};
using Cdio = std::unique_ptr<CdIo_t, CdioCloser>;

TEST_F(EmulatedDriveTest, LibcdioSeesALinuxCdDriveWithTheDiscsTableOfContents) {
  struct stat info {};
  ASSERT_EQ(::stat("/dev/sr0", &info), 0);
  EXPECT_TRUE(S_ISBLK(info.st_mode));
  EXPECT_EQ(major(info.st_rdev), 11u);
  if (::access("/dev/cdrom", F_OK) != 0) {  // no real drive on this machine before it
    char* found = cdio_get_default_device(nullptr);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found, "/dev/sr0");
    cdio_free(found);
  }
  Cdio cdio(open());
  ASSERT_TRUE(cdio);
  EXPECT_STREQ(cdio_get_driver_name(cdio.get()), "GNU/Linux");
  EXPECT_EQ(cdio_get_first_track_num(cdio.get()), 1);
  ASSERT_EQ(cdio_get_num_tracks(cdio.get()), 3);
  EXPECT_EQ(cdio_get_track_lba(cdio.get(), 2), 225 + 150);
  EXPECT_EQ(cdio_get_track_lba(cdio.get(), 3), 525 + 150);
  EXPECT_EQ(cdio_get_track_lba(cdio.get(), CDIO_CDROM_LEADOUT_TRACK), 900 + 150);
  EXPECT_EQ(cdio_get_track_format(cdio.get(), 2), TRACK_FORMAT_AUDIO);
  EXPECT_EQ(cdio_get_discmode(cdio.get()), CDIO_DISC_MODE_CD_DA);
  cdio_hwinfo_t hardware{};
  ASSERT_TRUE(cdio_get_hwinfo(cdio.get(), &hardware));
  EXPECT_STREQ(hardware.psz_vendor, "TUVO    ");  // as the drive pads it
  // The calls libcdio makes on a device, as the kernel sees them.
  std::vector<std::string> seen;
  for (const DriveCall& call : drive.log()) seen.push_back(call.call);
  for (const char* expected :
       {"open", "fstat", "ioctl SCSI_IOCTL_GET_BUS_NUMBER", "ioctl SCSI_IOCTL_GET_IDLUN",
        "ioctl CDROMREADTOCHDR", "ioctl CDROMREADTOCENTRY", "ioctl CDROM_SEND_PACKET INQUIRY"}) {
    EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
  }
}

// Paranoia reads the drive as a player does, and another program rips it: the image's bytes.
TEST_F(EmulatedDriveTest, ParanoiaAndCdParanoiaReadTheImageBitExact) {
  Cdio cdio(open());
  ASSERT_TRUE(cdio);
  cdrom_drive_t* cdda = cdio_cddap_identify_cdio(cdio.get(), CDDA_MESSAGE_FORGETIT, nullptr);
  ASSERT_NE(cdda, nullptr) << "paranoia takes it for no CD drive";
  ASSERT_EQ(cdio_cddap_open(cdda), 0);
  cdrom_paranoia_t* paranoia = cdio_paranoia_init(cdda);
  cdio_paranoia_modeset(paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
  cdio_paranoia_seek(paranoia, 200, SEEK_SET);
  std::string read;
  for (int sector = 0; sector < 100; ++sector) {  // across the change to track 2
    std::int16_t* samples = cdio_paranoia_read(paranoia, nullptr);
    ASSERT_NE(samples, nullptr);
    read.append(reinterpret_cast<const char*>(samples), kSector);
  }
  EXPECT_TRUE(read == image.substr(200 * kSector, 100 * kSector));
  cdio_paranoia_free(paranoia);
  cdio_cddap_close_no_free_cdio(cdda);
  cdio.reset();

  if (std::system("command -v cd-paranoia >/dev/null") != 0) GTEST_SKIP() << "no cd-paranoia";
  std::string command = "env";
  for (const std::string& variable : drive.programEnvironment()) command += " '" + variable + "'";
  command += " cd-paranoia -q -d /dev/sr0 -w 1-3 '" + folder.file("rip.wav") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_TRUE(readFile(folder.file("rip.wav")).substr(44) == image);
}

// A data track is no audio: the table says so, and a CD-DA read of it is refused.
TEST_F(EmulatedDriveTest, ADataTrackIsReadAsNoAudio) {
  writeFile(folder.file("mixed.cue"),
            "FILE \"disc.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
            "  TRACK 02 AUDIO\n    INDEX 01 00:03:00\n  TRACK 03 MODE1/2352\n"
            "    INDEX 01 00:07:00\n");
  drive.insertDisc(folder.file("mixed.cue"));
  Cdio cdio(open());
  ASSERT_TRUE(cdio);
  EXPECT_EQ(cdio_get_track_format(cdio.get(), 3), TRACK_FORMAT_DATA);
  EXPECT_EQ(cdio_get_discmode(cdio.get()), CDIO_DISC_MODE_CD_MIXED);
  std::vector<std::uint8_t> sector(kSector);
  EXPECT_EQ(cdio_read_audio_sectors(cdio.get(), sector.data(), 524, 1), DRIVER_OP_SUCCESS);
  EXPECT_NE(cdio_read_audio_sectors(cdio.get(), sector.data(), 525, 1), DRIVER_OP_SUCCESS);
  EXPECT_EQ(calls("ioctl CDROM_SEND_PACKET READ_CD").back().result, "-1 EIO 05/64/00");
}

// What the kernel says of the tray and the disc, through its ioctls and the drive's media
// events, as the disc comes and goes.
TEST_F(EmulatedDriveTest, TheTrayAndTheDiscAsTheKernelReportsThem) {
  const struct {
    const char* state;
    std::function<void(EmulatedDrive&)> make;
    int driveStatus;
    int trayStatus;
    bool tracks;
  } cases[] = {
      {"disc in", [](EmulatedDrive&) {}, CDS_DISC_OK, 0, true},
      {"tray open", [](EmulatedDrive& d) { d.openTray(); }, CDS_TRAY_OPEN, 1, false},
      {"closed on the disc", [](EmulatedDrive& d) { d.closeTray(); }, CDS_DISC_OK, 0, true},
      {"disc taken out", [](EmulatedDrive& d) { d.removeDisc(); }, CDS_TRAY_OPEN, 1, false},
      {"closed empty", [](EmulatedDrive& d) { d.closeTray(); }, CDS_NO_DISC, 0, false},
  };
  int fd = ::open("/dev/sr0", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  Cdio cdio(open());
  ASSERT_TRUE(cdio);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    c.make(drive);
    EXPECT_EQ(::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT), c.driveStatus);
    EXPECT_EQ(mmc_get_tray_status(cdio.get()), c.trayStatus);
    cdrom_tochdr header{};
    EXPECT_EQ(::ioctl(fd, CDROMREADTOCHDR, &header), c.tracks ? 0 : -1);
    if (!c.tracks) {
      EXPECT_EQ(errno, ENOMEDIUM);
    }
  }
  // Each change is told once.
  drive.openTray();
  drive.closeTray();
  EXPECT_EQ(cdio_get_media_changed(cdio.get()), 1);
  EXPECT_EQ(cdio_get_media_changed(cdio.get()), 0);
  // Opened without O_NONBLOCK, an empty drive refuses as the kernel does.
  EXPECT_EQ(::open("/dev/sr0", O_RDONLY), -1);
  EXPECT_EQ(errno, ENOMEDIUM);
  ::close(fd);
}

// The drive's time: reads at its speed, a spin-up after standby, and a disc becoming ready,
// which holds a TOC ioctl in the kernel's two-second retries while a packet fails at once.
TEST_F(EmulatedDriveTest, ReadsSpinUpAndBecomingReadyTakeTheDrivesTime) {
  DriveTiming timing;
  timing.spinUp = 400ms;
  timing.becomingReady = 500ms;
  timing.speed = 4;  // 300 sectors a second
  drive.setTiming(timing);
  drive.insertDisc(folder.file("disc.cue"));
  Cdio cdio(open());
  ASSERT_TRUE(cdio);
  EXPECT_EQ(mmc_test_unit_ready(cdio.get(), 0), DRIVER_OP_ERROR);  // becoming ready
  EXPECT_EQ(cdio_get_num_tracks(cdio.get()), 3);
  EXPECT_GE(calls("ioctl CDROMREADTOCHDR").back().duration, 1.9);
  EXPECT_EQ(calls("ioctl CDROM_SEND_PACKET TEST_UNIT_READY").back().result, "-1 EIO 02/04/01");

  std::vector<std::uint8_t> sectors(75 * kSector);
  ASSERT_EQ(cdio_read_audio_sectors(cdio.get(), sectors.data(), 0, 75), DRIVER_OP_SUCCESS);
  double reading = 0;
  for (const DriveCall& call : calls("ioctl CDROM_SEND_PACKET READ_CD")) reading += call.duration;
  EXPECT_GE(reading, 0.24);  // 75 sectors at 4x
  EXPECT_LT(reading, 0.4);   // and no spin-up: the disc was spinning

  ASSERT_EQ(mmc_start_stop_unit(cdio.get(), false, false, 3, 0), DRIVER_OP_SUCCESS);  // standby
  ASSERT_EQ(cdio_read_audio_sectors(cdio.get(), sectors.data(), 0, 1), DRIVER_OP_SUCCESS);
  EXPECT_GE(calls("ioctl CDROM_SEND_PACKET READ_CD").back().duration, 0.4);
  ASSERT_EQ(cdio_read_audio_sectors(cdio.get(), sectors.data(), 1, 1), DRIVER_OP_SUCCESS);
  EXPECT_LT(calls("ioctl CDROM_SEND_PACKET READ_CD").back().duration, 0.1);
}

// An unreadable sector fails the read that reaches it with the drive's medium error, after the
// drive's own retries; the sectors around it read as before.
TEST_F(EmulatedDriveTest, AnUnreadableSectorFailsAfterTheDrivesRetries) {
  DriveTiming timing;
  timing.failedRead = 300ms;
  drive.setTiming(timing);
  drive.makeUnreadable(100, 5);
  Cdio cdio(open());
  ASSERT_TRUE(cdio);
  std::vector<std::uint8_t> sectors(10 * kSector);
  EXPECT_NE(cdio_read_audio_sectors(cdio.get(), sectors.data(), 95, 10), DRIVER_OP_SUCCESS);
  DriveCall failed = calls("ioctl CDROM_SEND_PACKET READ_CD").back();
  EXPECT_EQ(failed.result, "-1 EIO 03/11/05");
  EXPECT_GE(failed.duration, 0.3);
  EXPECT_EQ(cdio_read_audio_sectors(cdio.get(), sectors.data(), 90, 10), DRIVER_OP_SUCCESS);
  EXPECT_EQ(cdio_read_audio_sectors(cdio.get(), sectors.data(), 105, 10), DRIVER_OP_SUCCESS);
  EXPECT_TRUE(std::string(sectors.begin(), sectors.end()) ==
              image.substr(105 * kSector, 10 * kSector));
}

// The kernel holds the drive through each call: a call from another thread waits for a read
// that hangs, and the log says which thread waited how long.
TEST_F(EmulatedDriveTest, OneCallAtATimeAndTheLogSaysWhoWaited) {
  drive.hang("READ_CD", 600ms);
  Cdio reader(open()), asker(open());
  ASSERT_TRUE(reader && asker);
  std::thread reading([&] {
    std::vector<std::uint8_t> sector(kSector);
    cdio_read_audio_sectors(reader.get(), sector.data(), 0, 1);
  });
  std::this_thread::sleep_for(100ms);
  mmc_get_tray_status(asker.get());
  reading.join();
  DriveCall read = calls("ioctl CDROM_SEND_PACKET READ_CD").back();
  DriveCall asked = calls("ioctl CDROM_SEND_PACKET GET_EVENT_STATUS_NOTIFICATION").back();
  EXPECT_NE(read.thread, asked.thread);
  EXPECT_EQ(asked.thread, ::gettid());
  EXPECT_GE(read.duration, 0.6);
  EXPECT_GE(asked.duration, 0.4);  // it waited behind the read
}

// The cable pulled: descriptors answer ENODEV, the node is gone; plugged back in, the drive is
// opened anew and the old descriptors stay dead.
TEST_F(EmulatedDriveTest, TheCablePulledAndPluggedBackIn) {
  Cdio before(open());
  ASSERT_TRUE(before);
  ASSERT_EQ(cdio_get_num_tracks(before.get()), 3);
  drive.unplug();
  int fd = -1;
  EXPECT_EQ(mmc_get_tray_status(before.get()), DRIVER_OP_ERROR);
  EXPECT_EQ(calls("ioctl CDROM_SEND_PACKET GET_EVENT_STATUS_NOTIFICATION").back().result,
            "-1 ENODEV");
  struct stat info {};
  EXPECT_EQ(::stat("/dev/sr0", &info), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(fd = ::open("/dev/sr0", O_RDONLY | O_NONBLOCK), -1);
  EXPECT_FALSE(Cdio(open()));

  drive.plugIn();
  Cdio after(open());
  ASSERT_TRUE(after);
  EXPECT_EQ(cdio_get_num_tracks(after.get()), 3);
  EXPECT_EQ(mmc_get_tray_status(before.get()), DRIVER_OP_ERROR);
}

// The kernel's eject is for the drive's only user and a tray nobody locks; libcdio then tries
// the drive's own START STOP UNIT, which only a lock stops.
TEST_F(EmulatedDriveTest, EjectNeedsTheOnlyDescriptorAndAnUnlockedTray) {
  const struct {
    const char* name;
    bool otherDescriptor;
    bool locked;
    std::string kernelEject;
    std::string driveEject;  // "" when not tried
    bool opens;
  } cases[] = {
      {"the only user", false, false, "0", "", true},
      {"another descriptor open", true, false, "-1 EBUSY", "0", true},
      {"locked by another program", false, true, "-1 EBUSY", "-1 EIO 05/53/02", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drive.closeTray();
    drive.lockTray(c.locked);
    Cdio other(c.otherDescriptor ? open() : nullptr);
    std::size_t logged = drive.log().size();
    cdio_eject_media_drive("/dev/sr0");
    std::vector<DriveCall> log = drive.log();
    std::string kernel, own;
    for (std::size_t i = logged; i < log.size(); ++i) {
      if (log[i].call == "ioctl CDROMEJECT") kernel = log[i].result;
      if (log[i].call == "ioctl CDROM_SEND_PACKET START_STOP_UNIT") own = log[i].result;
    }
    EXPECT_EQ(kernel, c.kernelEject);
    EXPECT_EQ(own, c.driveEject);
    int fd = ::open("/dev/sr0", O_RDONLY | O_NONBLOCK);
    EXPECT_EQ(::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT), c.opens ? CDS_TRAY_OPEN : CDS_DISC_OK);
    ::close(fd);
  }
}

}  // namespace
}  // namespace tuvo::emulated
