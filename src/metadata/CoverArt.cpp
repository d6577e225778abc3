// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a disc's picture beside its sheet or inside its rip's FLAC files.
#include "metadata/CoverArt.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

#include "audio/disc/FlacMetadata.h"
#include "platform/xdg/UserFolders.h"

namespace tuvo::metadata {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNames[] = {"cover", "folder", "front", "albumart"};
constexpr const char* kExtensions[] = {".jpg", ".jpeg", ".png"};

bool isPicture(std::string_view start) {
  return start.substr(0, 3) == "\xFF\xD8\xFF" || start.substr(0, 8) == "\x89PNG\r\n\x1A\n";
}

bool startsAsPicture(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  char start[8] = {};
  file.read(start, sizeof start);
  return isPicture(std::string_view(start, std::size_t(file.gcount())));
}

std::string lowered(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string besideSheet(const std::string& sheet) {
  std::error_code error;
  const fs::path folder = fs::path(sheet).parent_path();
  // The folder's pictures by their names in lower case; the first in name order for each.
  std::map<std::string, fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::string name = lowered(entry.path().filename().string());
    auto found = pictures.find(name);
    if (found == pictures.end() || entry.path() < found->second) pictures[name] = entry.path();
  }
  for (const char* name : kNames) {
    for (const char* extension : kExtensions) {
      auto found = pictures.find(std::string(name) + extension);
      if (found != pictures.end() && startsAsPicture(found->second)) return found->second.string();
    }
  }
  return {};
}

std::string inFlacFiles(const std::vector<std::string>& files, const std::string& discKey,
                        const std::string& cacheFolder) {
  for (const std::string& file : files) {
    audio::FlacMetadata flac = audio::readFlacMetadata(file, true);
    if (flac.frontCover.empty() || !isPicture(flac.frontCover)) continue;
    std::error_code error;
    fs::create_directories(cacheFolder, error);
    const fs::path kept =
        fs::path(cacheFolder) / (discKey + (flac.frontCoverType == "image/png" ? ".png" : ".jpg"));
    // Written beside, then renamed: the desktop never opens half a picture.
    const fs::path partial = kept.string() + ".part";
    {
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(flac.frontCover.data(), std::streamsize(flac.frontCover.size()));
      if (!out) continue;
    }
    fs::rename(partial, kept, error);
    if (!error) return kept.string();
  }
  return {};
}

}  // namespace

std::string localCoverArt(const audio::DiscSnapshot& disc, const std::string& discKey,
                          const std::string& cacheFolder) {
  if (!disc.sheet.empty()) {
    if (std::string beside = besideSheet(disc.sheet); !beside.empty()) return beside;
  }
  // What was kept for the disc before: its FLAC file's front cover (so the files are read and
  // the picture written once, not at every load), or the Cover Art Archive's.
  for (const char* extension : {".jpg", ".png"}) {
    const fs::path kept = fs::path(cacheFolder) / (discKey + extension);
    if (startsAsPicture(kept)) return kept.string();
  }
  return inFlacFiles(disc.audioFiles, discKey, cacheFolder);
}

std::string coverCacheFolder() {
  return xdg::cacheHome() + "/tuvo32/covers";
}

}  // namespace tuvo::metadata
