// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mci/DriveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace tuvo::mci {

std::string DriveLock::lockPathFor(const std::string& deviceId) {
  std::string folder;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    folder = runtime;
  } else {
    folder = "/tmp/tuvo-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
  }
  std::string name;
  // Everything but ASCII letters and digits becomes an underscore, so "/dev/sr0" gives "_dev_sr0",
  // a single file name with no slashes.
  for (char c : deviceId) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    name += plain ? c : '_';
  }
  // The hash is taken over the whole id, so long ids alike in their first 60 characters can still
  // be told apart.
  if (name.size() > 80)
    name = name.substr(0, 60) + std::to_string(std::hash<std::string>{}(deviceId));
  return folder + "/tuvo-cdaudio-" + name + ".lock";
}

bool DriveLock::acquire(const std::string& deviceId) {
  // Any earlier lock goes first, so a failed call leaves none held.
  release();
  int fd = ::open(lockPathFor(deviceId).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // LOCK_NB fails at once instead of waiting for the holder.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void DriveLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  // Makes a second release do nothing.
  fd_ = -1;
}

}  // namespace tuvo::mci
