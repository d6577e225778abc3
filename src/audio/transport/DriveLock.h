// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One program holds a drive at a time: an advisory lock on a file in the user's runtime folder,
// named after the drive. Released by release(), by destruction, and by the end of the process;
// a release removes the file, so no lock file outlives its holder.

#include <string>

namespace tuvo::audio {

class DriveLock {
 public:
  DriveLock() = default;
  ~DriveLock() { release(); }
  DriveLock(const DriveLock&) = delete;
  DriveLock& operator=(const DriveLock&) = delete;

  // False when another program (or another player in this one) holds the drive.
  bool acquire(const std::string& deviceId);
  void release();
  bool held() const { return fd_ >= 0; }

  static std::string lockPathFor(const std::string& deviceId);

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace tuvo::audio
