#pragma once
// Private-profile access to INI files: one value read or written per call, every write seen by
// the next read, from this program or another one.
//
// A write replaces the file safely: the new text goes to a file beside the old one, is flushed,
// and is renamed over it, so a crash or a full disk never leaves half a file. An advisory lock
// on the file is held for each read and for each read-modify-write, so two running programs
// neither read a half-written file nor lose each other's updates.

#include <sys/types.h>

#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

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

// Keeps the parsed text of each file it has read, and checks it against the file's identity,
// size and times at every access, so a read costs no parse unless the file has changed.
class PrivateProfile {
 public:
  // The value with blanks around it dropped, one pair of matching quotes stripped, cut to
  // kMaxValueBytes; the default when the file, the section or the key is missing.
  std::string readString(const std::string& path, std::string_view section, std::string_view key,
                         std::string_view defaultValue);

  // Throws UnsafeValue (nothing written) or WriteRefused (the old file left as it was).
  void writeString(const std::string& path, std::string_view section, std::string_view key,
                   std::string_view value);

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

  const IniDocument& documentOf(const std::string& path, int fd, const FileIdentity& identity);

  std::map<std::string, CachedFile> cache_;
};

// The value as a read returns it: trimmed, unquoted, cut.
std::string cleanValue(std::string_view raw);

}  // namespace tuvo::ini
