// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Opening files from outside: regular files only, read whole within a cap.
#include "platform/files/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tuvo::files {
namespace {

// Gives nullopt for a regular file, otherwise the reason as text. It works on a status already
// fetched, so a look by path and a look at an open descriptor are judged alike.
std::optional<std::string> whyNotRegular(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return std::nullopt;
  if (S_ISFIFO(status.st_mode)) return "a FIFO, not a regular file";
  if (S_ISSOCK(status.st_mode)) return "a socket, not a regular file";
  if (S_ISCHR(status.st_mode)) return "a character device, not a regular file";
  if (S_ISBLK(status.st_mode)) return "a block device, not a regular file";
  if (S_ISDIR(status.st_mode)) return "a folder, not a regular file";
  return "not a regular file";
}

// Whole units, rounded down: 1535 bytes give "1 KB", 1023 give "0 KB".
std::string kilobytes(std::size_t bytes) {
  return std::to_string(bytes / 1024) + " KB";
}

}  // namespace

diagnostics::Result<> regularFile(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a link to a regular file passes. Nothing is opened, and the
  // result holds only for the moment of the look.
  if (::stat(path.c_str(), &status) != 0) {
    return diagnostics::problemWith(
        path, errno == ENOENT ? std::string("missing") : std::string(std::strerror(errno)));
  }
  if (auto problem = whyNotRegular(status)) return diagnostics::problemWith(path, *problem);
  return {};
}

diagnostics::Result<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
  // Non-blocking, so that opening a FIFO that slipped in after a look cannot wait for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return diagnostics::problemWith(
        path, errno == ENOENT ? std::string("missing") : std::strerror(errno));
  }
  struct stat status {};
  // Asks the descriptor, not the path, so the verdict is about the very file that will be read
  // even if the path is replaced meanwhile.
  std::optional<std::string> problem = ::fstat(fd, &status) != 0
                                           ? std::optional<std::string>(std::strerror(errno))
                                           : whyNotRegular(status);
  // A file of exactly maxBytes is accepted.
  if (!problem && std::size_t(status.st_size) > maxBytes) {
    problem = "larger than " + kilobytes(maxBytes) + " (" + kilobytes(std::size_t(status.st_size)) +
              "); not read";
  }
  std::string bytes;
  // Skipped when a problem is already known. The cap is checked before each append: with maxBytes
  // 100000, a first read of 65536 is kept, and a second of 40000 would make 105536 and ends the
  // loop.
  while (!problem) {
    char buffer[65536];
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = std::strerror(errno);
    } else if (got == 0) {
      break;
    } else if (bytes.size() + std::size_t(got) > maxBytes) {
      // It grew while being read.
      problem = "larger than " + kilobytes(maxBytes) + "; not read";
    } else {
      bytes.append(buffer, std::size_t(got));
    }
  }
  ::close(fd);
  // Bytes read before a failure are dropped, never returned as a shorter file.
  if (problem) return diagnostics::problemWith(path, *problem);
  return bytes;
}

}  // namespace tuvo::files
