// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Noticing images put into or taken out of a tray folder.
#include "audio/drives/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace tuvo::audio {

FolderWatch::FolderWatch(const std::string& folder)
    : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  if (fd_ < 0) return;
  const std::uint32_t events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY |
                               IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
  if (::inotify_add_watch(fd_, folder.c_str(), events) < 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

FolderWatch::~FolderWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderWatch::changed() {
  if (fd_ < 0) return true;
  bool any = false;
  alignas(inotify_event) char events[4096];
  // Everything queued is read at once: many writes of a file being copied in are one change.
  while (::read(fd_, events, sizeof events) > 0) any = true;
  return any;
}

}  // namespace tuvo::audio
