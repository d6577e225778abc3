// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the catalogue lives: the folder chosen, beside the program, or the user's data folder.
#include "catalogue/CatalogueFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/xdg/UserFolders.h"

namespace tuvo::catalogue {

namespace {

// Settles which folder holds the catalogue, and makes it on demand. A chosen folder wins without a
// look at the disk, then the program's folder if it holds either file, then one under the user's
// data folder.
std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string catalogueFolder(const std::optional<std::string>& chosen,
                            const std::string& programFolder) {
  if (chosen) return withSlash(*chosen);
  std::error_code error;
  std::string beside = withSlash(programFolder);
  // With an error code passed, exists does not throw; a look that fails counts as not there.
  if (std::filesystem::exists(beside + "TUVO.DAT", error) ||
      std::filesystem::exists(beside + "TUVO.DA2", error)) {
    return beside;
  }
  return withSlash(tuvo::xdg::dataHome()) + "tuvo32/";
}

bool createFolder(const std::string& folder) {
  std::string path;
  std::size_t from = 0;
  // For "/a/b" this makes "/a", then "/a/b"; the empty piece before the first slash is skipped.
  while (from <= folder.size()) {
    std::size_t slash = folder.find('/', from);
    if (slash == std::string::npos) slash = folder.size();
    path = folder.substr(0, slash);
    from = slash + 1;
    if (path.empty()) continue;
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  // EEXIST also comes from a plain file of that name, so the result must prove to be a folder.
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string programFolder() {
  char path[PATH_MAX];
  // readlink adds no terminating zero; the returned length marks the end.
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  std::string executable(path, std::size_t(length));
  return executable.substr(0, executable.rfind('/') + 1);
}

}  // namespace tuvo::catalogue
