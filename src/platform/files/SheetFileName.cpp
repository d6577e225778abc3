// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the files a sheet names when it was written on another system.
#include "platform/files/SheetFileName.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/text/AsciiCase.h"

namespace tuvo::files {
namespace {

namespace fs = std::filesystem;

bool isThere(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// The one entry of folder whose name equals part but for letter case, if there is one.
std::optional<fs::path> onlyEntryLike(const fs::path& folder, const std::string& part) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return std::nullopt;
  const std::string wanted = text::asciiLower(part);
  std::optional<fs::path> found;
  for (const fs::directory_entry& entry : entries) {
    if (text::asciiLower(entry.path().filename().string()) != wanted) continue;
    if (found) return std::nullopt;  // two candidates: neither is taken
    found = entry.path();
  }
  return found;
}

// path made of existing entries, each part matched without regard to case where needed.
std::optional<fs::path> matchedIgnoringCase(const fs::path& path) {
  fs::path matched = path.root_path();
  for (const fs::path& part : path.relative_path()) {
    const std::string text = part.string();
    if (text.empty() || text == "." || text == "..") {
      matched /= part;
      continue;
    }
    if (isThere(matched / part)) {
      matched /= part;
      continue;
    }
    auto like = onlyEntryLike(matched.empty() ? fs::path(".") : matched, text);
    if (!like) return std::nullopt;
    matched /= like->filename();
  }
  return matched;
}

}  // namespace

std::string sheetFilePath(const std::string& folder, const std::string& name) {
  auto pathOf = [&](const std::string& written) {
    fs::path path(written);
    return path.is_absolute() ? path : fs::path(folder) / path;
  };
  const fs::path asWritten = pathOf(name);
  if (isThere(asWritten)) return asWritten.string();
  std::string slashed = name;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  const fs::path withFolders = pathOf(slashed);
  if (slashed != name && isThere(withFolders)) return withFolders.string();
  if (auto matched = matchedIgnoringCase(withFolders)) return matched->string();
  return asWritten.string();
}

}  // namespace tuvo::files
