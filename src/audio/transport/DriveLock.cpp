// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One program at a time holds a drive of a name.
#include "audio/transport/DriveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace tuvo::audio {

std::string DriveLock::lockPathFor(const std::string& deviceId) {
  std::string folder;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    folder = runtime;
  } else {
    folder = "/tmp/tuvo-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
  }
  std::string name;
  for (char c : deviceId) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += plain ? c : '_';
  }
  if (name.size() > 80)
    name = name.substr(0, 60) + std::to_string(std::hash<std::string>{}(deviceId));
  return folder + "/tuvo-cdaudio-" + name + ".lock";
}

bool DriveLock::acquire(const std::string& deviceId) {
  release();
  const std::string path = lockPathFor(deviceId);
  // A holder removes the file as it lets go: a lock taken on a file that has just been removed
  // guards nothing, so the lock counts only while the path still names the locked file.
  for (int attempt = 0; attempt < 5; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return false;
    }
    struct stat locked {
    }, named{};
    if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
      fd_ = fd;
      path_ = path;
      return true;
    }
    ::close(fd);
  }
  return false;
}

void DriveLock::release() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace tuvo::audio
