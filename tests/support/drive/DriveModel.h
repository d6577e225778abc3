// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the emulation: the drive's state, what the kernel's sr driver and the drive's firmware
// answer to each call, and the time each call takes. One drive a process.

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "drive/EmulatedDisc.h"

namespace tuvo::emulated {

using Nanos = std::chrono::nanoseconds;
using TimePoint = std::chrono::steady_clock::time_point;

// A call's answer: the return value, errno when it is -1, and what the log says of it.
struct Answer {
  long value = 0;
  int error = 0;
  std::string sense;  // "03/11/05" where the drive gave sense data
  std::string detail;
};

inline Answer ok(std::string detail = {}) {
  return Answer{0, 0, {}, std::move(detail)};
}
inline Answer failed(int error, std::string detail = {}) {
  return Answer{-1, error, {}, std::move(detail)};
}
// A packet command that ends in CHECK CONDITION: the kernel says EIO, the sense tells why.
inline Answer checkCondition(const std::string& sense, std::string detail = {}) {
  return Answer{-1, EIO, sense, std::move(detail)};
}

class DriveModel {
 public:
  // The process's drive, once the control folder is known (TUVO_EMULATED_DRIVE or attach()).
  static DriveModel* active();
  static void attach(const std::string& folder);
  static void detach();

  bool isDevice(const char* path);
  bool isDevice(int fd);
  const std::string& devicePath() const { return devicePath_; }

  // The calls on the device path and on descriptors opened through it.
  int open(const char* path, int flags, int (*realOpen)(const char*, int, mode_t));
  int close(int fd, int (*realClose)(int));
  int stat(const char* path, struct stat* info);
  int fstat(int fd, struct stat* info);
  char* realpath(const char* path, char* resolved);
  int access(const char* path, int mode);
  int ioctl(int fd, unsigned long request, void* argument);

  // Applies at once the control lines the test appended.
  void refreshNow();

 private:
  explicit DriveModel(std::string folder);

  struct Descriptor {
    int generation = 0;
    bool writable = false;
    int callsInProgress = 0;
  };

  // What the drive holds and how it behaves: guarded by state_.
  struct World {
    bool present = true;
    int generation = 1;  // a new one each time the drive is plugged in
    std::optional<EmulatedDisc> disc;
    bool trayOpen = false;
    TimePoint readyAt{};  // becoming ready until then
    bool spinning = true;
    std::vector<std::uint8_t> cdTextPacks;  // with READ TOC's 4-byte header
    Nanos spinUp{}, becomingReady{}, perCommand{}, failedRead{};
    int topSpeed = 0, selectedSpeed = 0;
    std::vector<std::pair<long, long>> unreadable;  // first block, count
    std::map<std::string, Nanos> hangs;
    bool lockedByOther = false;  // CDROM_LOCKDOOR from another program
    bool prevented = false;      // PREVENT ALLOW MEDIUM REMOVAL
    bool mediaChanged = false;   // for CDROM_MEDIA_CHANGED, reported once
    int mediaEvent = 0;          // for GET EVENT STATUS NOTIFICATION, reported once
  };

  // Reads control lines the test appended since the last look; state_ held.
  void refresh();
  void apply(const std::string& line);
  void discIn(TimePoint at);
  // Waits for duration with the drive held, following the test's changes; false when the
  // drive went away meanwhile.
  bool spend(std::unique_lock<std::mutex>& lock, Nanos duration, int generation);
  Nanos sectorTime() const;
  bool ready(TimePoint now) const;
  // Sense data for a medium access now, if it cannot be done.
  std::optional<std::string> mediumTrouble(TimePoint now) const;
  // Spins the disc up for a medium access; false when the drive went away meanwhile.
  bool spinUp(std::unique_lock<std::mutex>& lock, int generation);
  int usersNow() const;
  bool nodePresent();  // whether the device node is there (the cable in)
  void fillStat(struct stat* info) const;

  Answer answer(std::unique_lock<std::mutex>& lock, const Descriptor& descriptor,
                unsigned long request, void* argument);
  Answer answerToc(std::unique_lock<std::mutex>& lock, int generation, unsigned long request,
                   void* argument);
  Answer answerPacket(std::unique_lock<std::mutex>& lock, int generation, void* command);
  Answer readCd(std::unique_lock<std::mutex>& lock, int generation, const std::uint8_t* cdb,
                std::uint8_t* buffer, unsigned length);
  Answer startStop(std::unique_lock<std::mutex>& lock, int generation, const std::uint8_t* cdb);
  Answer eventStatus(std::uint8_t* buffer, unsigned length);
  Answer readCdText(std::uint8_t* buffer, unsigned length);
  void openTrayNow();
  void closeTrayNow(TimePoint at);

  void log(TimePoint start, const std::string& call, const Answer& answer);

  std::string folder_;
  std::string devicePath_;  // fixed for the process's life: compared on every open and stat
  int minor_ = 0;
  int controlFd_ = -1;
  int watch_ = -1;  // an inotify watch of the control file, for the calls that wait
  std::string controlPending_;
  int logFd_ = -1;

  // The kernel holds the drive through each call on it: one call at a time.
  std::mutex drive_;
  // The world, and descriptors; changes are announced on changed_.
  std::mutex state_;
  std::condition_variable changed_;
  World world_;
  // Descriptors opened on the drive, by number; never held while calling out.
  std::mutex descriptorsMutex_;
  std::map<int, Descriptor> descriptors_;
};

}  // namespace tuvo::emulated
