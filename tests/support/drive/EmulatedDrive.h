// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CD drive as a test wants it: one device path answered as a Linux sr drive answers libcdio's
// GNU/Linux driver, at the level of the C library's open, stat, realpath, ioctl and close.
//
// The drive's world lives in a folder: the test appends lines to its "control" file (a disc put
// in, the tray opened, the cable pulled, a slower drive...), each stamped with the monotonic
// clock, and the emulation appends one line per call on the device to its "log" file. The same
// library serves the tests that link it and, preloaded, the real program run by a test; the
// folder is named by TUVO_EMULATED_DRIVE or attached by the test in its own process.
//
// What the emulation assumes of the kernel and of drives, and why: tests/support/drive/README.md.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace tuvo::emulated {

// One call on the device, as the log has it.
struct DriveCall {
  pid_t thread = 0;
  std::string threadName;
  double start = 0;     // seconds on the monotonic clock
  double duration = 0;  // seconds
  std::string call;    // "open", "stat", "ioctl CDROMREADTOCHDR", "ioctl CDROM_SEND_PACKET READ_CD"
  std::string detail;  // the call's arguments, as far as they matter
  std::string result;  // "0", "3" (a descriptor), "-1 ENOMEDIUM", "-1 EIO 03/11/05"

  bool failed() const { return result.rfind("-1", 0) == 0; }
};

// Reads a log in the format the emulation writes and scripts/drive-trace converts strace to.
std::vector<DriveCall> readDriveLog(const std::string& path);

struct DriveTiming {
  std::chrono::milliseconds spinUp{0};         // from standby, before the first media access
  std::chrono::milliseconds becomingReady{0};  // after a disc goes in or the drive comes back
  int speed = 0;                               // the drive's top speed (1x = 75 sectors a second);
                                               // 0 reads at once
  std::chrono::milliseconds perCommand{0};     // every ioctl, on top of its own work
  std::chrono::milliseconds failedRead{0};     // the drive's own retries of an unreadable sector
};

class EmulatedDrive {
 public:
  // The emulated drive at devicePath, its control and log in folder. attachHere makes this
  // process's calls answered by it; otherwise environment() hands it to a program.
  EmulatedDrive(std::string folder, bool attachHere, std::string devicePath = "/dev/sr0");
  ~EmulatedDrive();
  EmulatedDrive(const EmulatedDrive&) = delete;
  EmulatedDrive& operator=(const EmulatedDrive&) = delete;

  const std::string& devicePath() const { return devicePath_; }
  // What a program needs in its environment to have this drive: the folder, the library
  // preloaded, and AddressSanitizer told that it need not come first.
  std::vector<std::string> programEnvironment() const;

  // The disc: put in with the tray closing on it (becoming ready from now), taken out (the tray
  // left open), the tray opened or closed as by its button.
  void insertDisc(const std::string& sheetPath);
  void removeDisc();
  void openTray();
  void closeTray();
  // CD-Text packs as READ TOC format 5 gives them (with or without its 4-byte header); "" for
  // a disc without.
  void setCdTextPacks(const std::string& dumpPath);
  void setTiming(const DriveTiming& timing);
  // Sectors that the drive cannot read, each failing after the failed-read time.
  void makeUnreadable(long firstBlock, long count);
  // Every call of this name ("CDROMREADTOCHDR", "READ_CD", "any") waits this long before its
  // answer, until cleared with a zero duration.
  void hang(const std::string& callName, std::chrono::milliseconds duration);
  // The cable: pulled (the node goes, descriptors answer ENODEV), plugged back in.
  void unplug();
  void plugIn();
  // Another program's lock on the tray (the kernel's keeplocked and the drive's PREVENT).
  void lockTray(bool locked);
  // The drive resting (as after START STOP UNIT with a standby power condition).
  void spinDown();

  std::vector<DriveCall> log() const;
  std::string logPath() const { return folder_ + "/log"; }

 private:
  void send(const std::string& line);

  std::string folder_;
  std::string devicePath_;
  bool attached_;
};

}  // namespace tuvo::emulated
