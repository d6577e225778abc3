// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Private-profile access to INI files: one value read or written per call, every write seen by
// the next read, from this program or another one.
//
// A write replaces the file safely: the new text goes to a file beside the old one, is flushed,
// and is renamed over it, and the folder is flushed, so a crash, a power loss or a full disk
// never leaves half a file. An advisory lock on the file is held for each read and for each
// read-modify-write, so two running programs neither read a half-written file nor lose each
// other's updates. The file beside has one fixed name per file (".TUVO.DAT.tuvo-write"), used
// only under the lock: a crash leaves at most that one, and the next write takes it over.

#include <sys/types.h>

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini/IniDocument.h"

namespace tuvo::ini {

// A write the system refused. Its text, in code page 932, is "<path> に書き込めません".
class WriteRefused : public std::runtime_error {
 public:
  explicit WriteRefused(const std::string& path);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A value, section or key that holds CR, LF or NUL would add lines of its own to the file.
class UnsafeValue : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

constexpr std::size_t kMaxValueBytes = 1023;

// One value to write.
struct Assignment {
  std::string section;
  std::string key;
  std::string value;
};

// The system calls that read and replace a file, so tests can make each one fail as a failing
// disk, a full disk or a refusing file system would.
struct FileOperations {
  std::function<ssize_t(int fd, void* bytes, std::size_t size)> read;
  std::function<ssize_t(int fd, const void* bytes, std::size_t size)> write;
  std::function<int(int fd)> fsync;
  std::function<int(const char* from, const char* to)> rename;
  static FileOperations system();
};

// Keeps the parsed text of each file it has read, and checks it against the file's identity,
// size and times at every access, so a read costs no parse unless the file has changed.
class PrivateProfile {
 public:
  explicit PrivateProfile(FileOperations operations = FileOperations::system());

  // The value with blanks around it dropped, one pair of matching quotes stripped, cut to
  // kMaxValueBytes; the default when the file, the section or the key is missing.
  std::string readString(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view defaultValue);

  // The same, but nothing when the file, the section or the key is missing: a key that is there
  // with an empty value reads as "".
  std::optional<std::string> readOptionalString(const std::string& path, std::string_view section,
                                                std::string_view key);

  // Throws UnsafeValue (nothing written) or WriteRefused (the old file left as it was).
  void writeString(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);
  // The values in order through one read-modify-write and one replace: the same bytes as
  // writing them one by one, and nothing written when any of them is refused.
  void writeStrings(const std::string& path, const std::vector<Assignment>& values);

 private:
  struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};
    bool operator==(const FileIdentity& other) const;
  };
  struct CachedFile {
    FileIdentity identity;
    IniDocument document;
  };

  // The parsed file, from the cache or read anew; nothing when it cannot be read.
  const IniDocument* documentOf(const std::string& path, int fd, const FileIdentity& identity);
  // The kept text of a file whose identity is still the one it had when it was read or
  // written, found without opening or locking it; nothing when it changed or was never kept.
  const IniDocument* unchangedDocument(const std::string& path) const;
  void replaceFile(const std::string& path, mode_t mode, const std::string& bytes);
  void removeLeftoversOnce(const std::string& folder);

  FileOperations operations_;
  std::map<std::string, CachedFile> cache_;
  std::set<std::string> foldersSwept_;
};

// The value as a read returns it: trimmed, unquoted, cut.
std::string cleanValue(std::string_view raw);

}  // namespace tuvo::ini
