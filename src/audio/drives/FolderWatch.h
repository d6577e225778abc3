// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether anything in a folder may have changed since the last look, told by the kernel
// (inotify), so an idle virtual tray costs one read a look instead of a listing and a stat of
// every file.

#include <string>

namespace tuvo::audio {

class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // True when something in the folder was added, removed, renamed or written since the last
  // call; always true where the folder cannot be watched (the caller then looks for itself).
  bool changed();

 private:
  int fd_ = -1;
};

}  // namespace tuvo::audio
