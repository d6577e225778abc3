// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The private-profile functions: reading and writing values in INI files, safely and under a lock.
#include "platform/ini/PrivateProfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/text/Cp932.h"

namespace tuvo::ini {
namespace {

bool sameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool holdsLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// An open file descriptor that is closed, and so unlocked, when it goes.
class FileHandle {
 public:
  explicit FileHandle(int fd = -1) : fd_(fd) {}
  ~FileHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Opens path and takes the lock. A writer may have renamed a new file over the path while we
// waited: then the lock is on a file nobody reads any more, and we try again on the new one.
// With mayCreate a missing file is made empty, and created says whether this call made it.
std::optional<struct stat> openLocked(const std::string& path, int lockOperation, bool mayCreate,
                                      std::optional<FileHandle>& handle, bool* created = nullptr) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    bool madeNow = false;
    handle.emplace(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!*handle && errno == ENOENT && mayCreate) {
      handle.emplace(::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (!*handle && errno == EEXIST) continue;  // another program made it just now
      madeNow = true;
    }
    if (!*handle) return std::nullopt;
    while (::flock(handle->get(), lockOperation) != 0) {
      if (errno != EINTR) return std::nullopt;
    }
    struct stat opened {
    }, current{};
    if (::fstat(handle->get(), &opened) != 0) return std::nullopt;
    if (::stat(path.c_str(), &current) == 0 && current.st_dev == opened.st_dev &&
        current.st_ino == opened.st_ino) {
      if (created) *created = madeNow;
      return opened;
    }
  }
  return std::nullopt;
}

bool readAll(const FileOperations& operations, int fd, std::string& out) {
  out.clear();
  char buffer[65536];
  for (;;) {
    ssize_t got = operations.read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

bool writeAll(const FileOperations& operations, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = operations.write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Files beside of a crashed writer of earlier versions, which took a new random name for each
// write; the age spares one that a running older player is writing right now.
constexpr const char* kOldLeftoverPrefix = ".tuvo-write-";
constexpr int kLeftoverAgeSeconds = 60;

void validate(const std::string& path, std::string_view section, std::string_view key,
              std::string_view value) {
  // Such a value would add lines of its own; a key with "=" or "[" in front, or a section with
  // "]", would be read as another key or section.
  std::string_view bareKey = trimBlanks(key);
  if (holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key) || holdsLineBreakOrNul(value) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
      (!bareKey.empty() && bareKey.front() == '[')) {
    throw UnsafeValue(SJIS("改行などを含む値は書き込めません: ") + path);
  }
}

}  // namespace

WriteRefused::WriteRefused(const std::string& path)
    : std::runtime_error(path + SJIS(" に書き込めません")), path_(path) {}

FileOperations FileOperations::system() {
  return {[](int fd, void* bytes, std::size_t size) { return ::read(fd, bytes, size); },
          [](int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); },
          [](int fd) { return ::fsync(fd); },
          [](const char* from, const char* to) { return ::rename(from, to); }};
}

PrivateProfile::PrivateProfile(FileOperations operations) : operations_(std::move(operations)) {}

bool PrivateProfile::FileIdentity::operator==(const FileIdentity& other) const {
  return device == other.device && inode == other.inode && size == other.size &&
         sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

namespace {
template <typename Identity>
Identity identityOf(const struct stat& info) {
  Identity identity;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  identity.size = info.st_size;
  identity.modified = info.st_mtim;
  identity.changed = info.st_ctim;
  return identity;
}
}  // namespace

std::string cleanValue(std::string_view raw) {
  std::string_view value = trimBlanks(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value.substr(0, kMaxValueBytes));
}

const IniDocument* PrivateProfile::documentOf(const std::string& path, int fd,
                                              const FileIdentity& identity) {
  auto cached = cache_.find(path);
  if (cached != cache_.end() && cached->second.identity == identity) {
    return &cached->second.document;
  }
  std::string bytes;
  if (!readAll(operations_, fd, bytes)) {
    // A failed read is no empty file: it is neither remembered nor written back.
    cache_.erase(path);
    return nullptr;
  }
  CachedFile& entry = cache_[path];
  entry.identity = identity;
  entry.document = IniDocument::parse(bytes);
  return &entry.document;
}

const IniDocument* PrivateProfile::unchangedDocument(const std::string& path) const {
  auto cached = cache_.find(path);
  if (cached == cache_.end()) return nullptr;
  struct stat current {};
  if (::stat(path.c_str(), &current) != 0) return nullptr;
  if (!(identityOf<FileIdentity>(current) == cached->second.identity)) return nullptr;
  return &cached->second.document;
}

std::string PrivateProfile::readString(const std::string& path, std::string_view section,
                                       std::string_view key, std::string_view defaultValue) {
  // A writer renames a new file over the old one or rewrites it, and either gives the path
  // another identity: a file that kept its identity is read from what was kept. The lock is
  // taken only to read a file anew, so that no writer is half-way through it.
  const IniDocument* document = unchangedDocument(path);
  std::optional<FileHandle> handle;
  if (!document) {
    auto info = openLocked(path, LOCK_SH, false, handle);
    if (!info) return std::string(defaultValue);
    document = documentOf(path, handle->get(), identityOf<FileIdentity>(*info));
  }
  if (!document) return std::string(defaultValue);
  auto raw = document->find(section, key);
  return raw ? cleanValue(*raw) : std::string(defaultValue);
}

std::optional<std::string> PrivateProfile::readOptionalString(const std::string& path,
                                                              std::string_view section,
                                                              std::string_view key) {
  // A key that is there reads the same whatever the default; a missing one reads as each
  // default in turn. The second read costs no parse: the text is kept.
  std::string first = readString(path, section, key, "\x01");
  if (first != "\x01") return first;
  std::string second = readString(path, section, key, "\x02");
  if (second != "\x02") return second;
  return std::nullopt;
}

void PrivateProfile::writeString(const std::string& path, std::string_view section,
                                 std::string_view key, std::string_view value) {
  writeStrings(path, {Assignment{std::string(section), std::string(key), std::string(value)}});
}

void PrivateProfile::writeStrings(const std::string& path, const std::vector<Assignment>& values) {
  for (const Assignment& value : values) validate(path, value.section, value.key, value.value);

  std::optional<FileHandle> lock;
  bool created = false;
  auto info = openLocked(path, LOCK_EX, true, lock, &created);
  if (!info) throw WriteRefused(path);
  // Everything from here on happens under the lock, so what we decide (the file is new, the
  // file is ours to remove) still holds when we act on it.
  auto refuse = [&]() {
    struct stat current {};
    if (created && ::stat(path.c_str(), &current) == 0 && current.st_ino == info->st_ino &&
        current.st_dev == info->st_dev) {
      ::unlink(path.c_str());  // the empty file this write made
    }
    throw WriteRefused(path);
  };
  // A file marked read-only is refused, as the original platform refuses it, even for root.
  if ((info->st_mode & 0222) == 0) refuse();
  removeLeftoversOnce(folderOf(path));
  const IniDocument* old = documentOf(path, lock->get(), identityOf<FileIdentity>(*info));
  if (!old) refuse();
  IniDocument document = *old;
  for (const Assignment& value : values) document.set(value.section, value.key, value.value);
  try {
    replaceFile(path, info->st_mode & 07777, document.serialize());
  } catch (const WriteRefused&) {
    refuse();
  }
  // The renamed file is ours until the lock goes; remember it as written, with the times the
  // rename gave it, so the next read needs no parse.
  struct stat written {};
  if (::stat(path.c_str(), &written) == 0) {
    cache_[path] = CachedFile{identityOf<FileIdentity>(written), std::move(document)};
  } else {
    cache_.erase(path);
  }
}

void PrivateProfile::replaceFile(const std::string& path, mode_t mode, const std::string& bytes) {
  const std::string folder = folderOf(path);
  const std::string temporary = folder + "/." + nameOf(path) + ".tuvo-write";
  FileHandle replacement(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!replacement) throw WriteRefused(path);
  if (!writeAll(operations_, replacement.get(), bytes) || ::fchmod(replacement.get(), mode) != 0 ||
      operations_.fsync(replacement.get()) != 0 ||
      operations_.rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    throw WriteRefused(path);
  }
  // The rename is only lasting once the folder is on the disk too. A file system that cannot
  // flush a folder says EINVAL; it keeps the rename in order by itself.
  FileHandle directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!directory || (operations_.fsync(directory.get()) != 0 && errno != EINVAL)) {
    throw WriteRefused(path);
  }
}

void PrivateProfile::removeLeftoversOnce(const std::string& folder) {
  if (!foldersSwept_.insert(folder).second) return;
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kOldLeftoverPrefix, 0) != 0 || !entry.is_regular_file(error)) continue;
    auto modified = entry.last_write_time(error);
    if (error || now - modified < std::chrono::seconds(kLeftoverAgeSeconds)) continue;
    std::filesystem::remove(entry.path(), error);
  }
}

}  // namespace tuvo::ini
