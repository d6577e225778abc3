#include "platform/ini/PrivateProfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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
std::optional<struct stat> openLocked(const std::string& path, int flags, int lockOperation,
                                      std::optional<FileHandle>& handle) {
  for (int attempt = 0; attempt < 1000; ++attempt) {
    handle.emplace(::open(path.c_str(), flags | O_CLOEXEC, 0666));
    if (!*handle) return std::nullopt;
    while (::flock(handle->get(), lockOperation) != 0) {
      if (errno != EINTR) return std::nullopt;
    }
    struct stat opened {
    }, current{};
    if (::fstat(handle->get(), &opened) != 0) return std::nullopt;
    if (::stat(path.c_str(), &current) == 0 && current.st_dev == opened.st_dev &&
        current.st_ino == opened.st_ino) {
      return opened;
    }
  }
  return std::nullopt;
}

bool readAll(int fd, std::string& out) {
  out.clear();
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    out.append(buffer, static_cast<std::size_t>(got));
  }
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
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

}  // namespace

WriteRefused::WriteRefused(const std::string& path)
    : std::runtime_error(path + SJIS(" に書き込めません")), path_(path) {}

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

const IniDocument& PrivateProfile::documentOf(const std::string& path, int fd,
                                              const FileIdentity& identity) {
  auto cached = cache_.find(path);
  if (cached != cache_.end() && cached->second.identity == identity) {
    return cached->second.document;
  }
  std::string bytes;
  if (!readAll(fd, bytes)) bytes.clear();
  CachedFile& entry = cache_[path];
  entry.identity = identity;
  entry.document = IniDocument::parse(bytes);
  return entry.document;
}

std::string PrivateProfile::readString(const std::string& path, std::string_view section,
                                       std::string_view key, std::string_view defaultValue) {
  std::optional<FileHandle> handle;
  auto info = openLocked(path, O_RDONLY, LOCK_SH, handle);
  if (!info) return std::string(defaultValue);
  const IniDocument& document = documentOf(path, handle->get(), identityOf<FileIdentity>(*info));
  auto raw = document.find(section, key);
  return raw ? cleanValue(*raw) : std::string(defaultValue);
}

void PrivateProfile::writeString(const std::string& path, std::string_view section,
                                 std::string_view key, std::string_view value) {
  // Such a value would add lines of its own; a key with "=" or "[" in front, or a section with
  // "]", would be read as another key or section.
  std::string_view bareKey = trimBlanks(key);
  if (holdsLineBreakOrNul(section) || holdsLineBreakOrNul(key) || holdsLineBreakOrNul(value) ||
      section.find(']') != std::string_view::npos || key.find('=') != std::string_view::npos ||
      (!bareKey.empty() && bareKey.front() == '[')) {
    throw UnsafeValue(SJIS("改行などを含む値は書き込めません: ") + path);
  }
  // A file marked read-only is refused, as the original platform refuses it, even for root.
  struct stat before {};
  bool existed = ::stat(path.c_str(), &before) == 0;
  if (existed && (before.st_mode & 0222) == 0) throw WriteRefused(path);

  std::optional<FileHandle> lock;
  auto info = openLocked(path, O_RDONLY | O_CREAT, LOCK_EX, lock);
  if (!info) throw WriteRefused(path);
  IniDocument document = documentOf(path, lock->get(), identityOf<FileIdentity>(*info));
  document.set(section, key, value);
  std::string bytes = document.serialize();

  std::string temporary = folderOf(path) + "/.tuvo-write-XXXXXX";
  FileHandle replacement(::mkostemp(temporary.data(), O_CLOEXEC));
  auto refuse = [&]() {
    if (replacement) ::unlink(temporary.c_str());
    if (!existed) ::unlink(path.c_str());  // the empty file our lock created
    throw WriteRefused(path);
  };
  if (!replacement) refuse();
  if (!writeAll(replacement.get(), bytes) ||
      ::fchmod(replacement.get(), info->st_mode & 07777) != 0 || ::fsync(replacement.get()) != 0 ||
      ::rename(temporary.c_str(), path.c_str()) != 0) {
    refuse();
  }
  // The renamed file is ours until the lock goes; remember it as written, with the times the
  // rename gave it, so the next read needs no parse.
  struct stat written {};
  if (::fstat(replacement.get(), &written) == 0) {
    cache_[path] = CachedFile{identityOf<FileIdentity>(written), std::move(document)};
  } else {
    cache_.erase(path);
  }
}

}  // namespace tuvo::ini
