// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/EmulatedDrive.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "drive/DriveModel.h"

namespace tuvo::emulated {

// Drives the emulation from a test through files in one folder: orders go out as stamped lines in
// "control", and the calls made on the device come back as lines of "log". The constructor must
// lay out the folder before the model attaches to it, and the public orders all pass through one
// sender. The log reader turns each tab-separated line into a record, and gives an empty list when
// the file cannot be opened.
std::vector<DriveCall> readDriveLog(const std::string& path) {
  std::vector<DriveCall> calls;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    std::istringstream fields(line);
    DriveCall call;
    std::string thread, start, duration;
    std::getline(fields, thread, '\t');
    std::getline(fields, call.threadName, '\t');
    std::getline(fields, start, '\t');
    std::getline(fields, duration, '\t');
    std::getline(fields, call.call, '\t');
    std::getline(fields, call.detail, '\t');
    // The result is read without a tab as delimiter, so it takes the rest of the line.
    std::getline(fields, call.result);
    // A blank or cut-off line leaves the call's name empty and is passed over.
    if (call.call.empty()) continue;
    call.thread = pid_t(std::atol(thread.c_str()));
    call.start = std::atof(start.c_str());
    call.duration = std::atof(duration.c_str());
    calls.push_back(std::move(call));
  }
  return calls;
}

EmulatedDrive::EmulatedDrive(std::string folder, bool attachHere, std::string devicePath)
    : folder_(std::move(folder)), devicePath_(std::move(devicePath)), attached_(attachHere) {
  std::filesystem::create_directories(folder_);
  // From here on only folder_ may be used: the parameter of nearly the same name has been moved
  // from.
  std::ofstream(folder_ + "/device") << devicePath_ << "\n";
  // Control and log are emptied, so nothing from an earlier drive in the same folder is replayed
  // or counted.
  std::ofstream(folder_ + "/control", std::ios::trunc).flush();
  std::ofstream(folder_ + "/log", std::ios::trunc).flush();
  if (attached_) DriveModel::attach(folder_);
}

EmulatedDrive::~EmulatedDrive() {
  if (attached_) DriveModel::detach();
}

std::vector<std::string> EmulatedDrive::programEnvironment() const {
  std::string sanitizer = "verify_asan_link_order=0";
  // Options already set are kept and ours goes last: "a=1" becomes "a=1:verify_asan_link_order=0".
  if (const char* options = std::getenv("ASAN_OPTIONS"); options && *options)
    sanitizer = std::string(options) + ":" + sanitizer;
  return {"TUVO_EMULATED_DRIVE=" + folder_, "LD_PRELOAD=" TUVO_EMULATED_DRIVE_LIBRARY,
          "ASAN_OPTIONS=" + sanitizer};
}

// Appends one order to the control file. The stamp is in nanoseconds on the monotonic clock, which
// processes on one machine share, so a program in another process can place the order in time.
void EmulatedDrive::send(const std::string& line) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::string stamped =
      std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + " " +
      line + "\n";
  // There is no O_CREAT: the constructor has made the file. O_APPEND puts each line at the end,
  // and the single write keeps it in one piece.
  int fd = ::open((folder_ + "/control").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd >= 0) {
    [[maybe_unused]] ssize_t written = ::write(fd, stamped.data(), stamped.size());
    ::close(fd);
  }
  if (attached_) {
    // In the test's own process the model takes the order in at once, before send returns.
    if (DriveModel* model = DriveModel::active()) model->refreshNow();
  }
}

void EmulatedDrive::insertDisc(const std::string& sheetPath) {
  send("insert " + sheetPath);
}
void EmulatedDrive::removeDisc() {
  send("remove");
}
void EmulatedDrive::openTray() {
  send("open-tray");
}
void EmulatedDrive::closeTray() {
  send("close-tray");
}
void EmulatedDrive::setCdTextPacks(const std::string& dumpPath) {
  send("cdtext " + dumpPath);
}
void EmulatedDrive::makeUnreadable(long firstBlock, long count) {
  send("unreadable " + std::to_string(firstBlock) + " " + std::to_string(count));
}
void EmulatedDrive::hang(const std::string& callName, std::chrono::milliseconds duration) {
  send("hang " + callName + " " + std::to_string(duration.count()));
}
void EmulatedDrive::unplug() {
  send("unplug");
}
void EmulatedDrive::plugIn() {
  send("plug");
}
void EmulatedDrive::lockTray(bool locked) {
  send(locked ? "lock 1" : "lock 0");
}
void EmulatedDrive::spinDown() {
  send("spin-down");
}

// The five values go by position, so their order here is part of the format: a spin-up of 2000 ms,
// 500 ms to become ready, speed 8, no command delay and 100 ms for a failed read give "timing 2000
// 500 8 0 100".
void EmulatedDrive::setTiming(const DriveTiming& timing) {
  send("timing " + std::to_string(timing.spinUp.count()) + " " +
       std::to_string(timing.becomingReady.count()) + " " + std::to_string(timing.speed) + " " +
       std::to_string(timing.perCommand.count()) + " " + std::to_string(timing.failedRead.count()));
}

std::vector<DriveCall> EmulatedDrive::log() const {
  return readDriveLog(logPath());
}

}  // namespace tuvo::emulated
