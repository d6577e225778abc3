// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Local CDDB folders and the cache of answers: finding a disc's entry and keeping new ones.
#include "metadata/CddbFolders.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "metadata/Xmcd.h"
#include "platform/files/OutsideFile.h"
#include "platform/text/PlainName.h"

namespace tuvo::metadata {
namespace fs = std::filesystem;

std::vector<DiscTitles> findInCddbFolders(const std::vector<std::string>& folders,
                                          const std::string& freedbId, const std::string& source,
                                          std::vector<std::string>& problems) {
  std::vector<DiscTitles> found;
  auto take = [&](const fs::path& file, const std::string& label) {
    std::error_code error;
    if (!fs::exists(file, error)) return;
    auto text = tuvo::files::readWholeFile(file.string(), tuvo::files::kMostXmcdBytes);
    if (!text) {
      problems.push_back(source + ": " + tuvo::diagnostics::describe(text.problem()));
      return;
    }
    DiscTitles titles = titlesFromXmcd(*text, label);
    if (!titles.empty()) found.push_back(std::move(titles));
  };
  for (const std::string& folder : folders) {
    std::error_code error;
    take(fs::path(folder) / freedbId, source);
    // The categories in the order of their names, the same on every look.
    std::vector<fs::path> categories;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      if (entry.is_directory(error)) categories.push_back(entry.path());
    }
    std::sort(categories.begin(), categories.end());
    for (const fs::path& category : categories) {
      take(category / freedbId, source + " (" + category.filename().string() + ")");
    }
  }
  return found;
}

bool keepInCache(const std::string& cacheFolder, const std::string& category,
                 const std::string& freedbId, const std::string& xmcd) {
  // A category from a server's answer becomes a folder name only when it is a plain name.
  if (!tuvo::text::isPlainName(category) || !tuvo::text::isPlainName(freedbId)) return false;
  std::error_code error;
  fs::path folder = fs::path(cacheFolder) / category;
  fs::create_directories(folder, error);
  if (error) return false;
  fs::path temporary = folder / ("." + freedbId + ".new");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << xmcd;
    if (!out.flush()) return false;
  }
  fs::rename(temporary, folder / freedbId, error);
  return !error;
}

}  // namespace tuvo::metadata
