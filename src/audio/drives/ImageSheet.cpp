// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Cue sheets and toc files corrected so libcdio reads them from anywhere.
#include "audio/drives/ImageSheet.h"

#include <cdio/cdio.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "audio/disc/CueSheetCheck.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/files/OutsideFile.h"
#include "platform/text/AsciiCase.h"
#include "platform/text/SheetText.h"

namespace tuvo::audio {
namespace {

namespace fs = std::filesystem;

std::string lowerExtension(const std::string& path) {
  const std::string extension = text::asciiLower(fs::path(path).extension().string());
  return extension.empty() ? extension : extension.substr(1);
}

bool startsWithWord(std::string_view line, std::string_view word) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string_view::npos || line.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(line[at + i])) != word[i]) return false;
  }
  std::size_t after = at + word.size();
  return after < line.size() && (line[after] == ' ' || line[after] == '\t');
}

// The line with its file name (the first word after the keyword, quoted or not) made absolute;
// nothing when it is absolute already or cannot be written back into the sheet.
std::optional<std::string> withFullPath(const std::string& line, std::string_view keyword,
                                        const std::string& folder) {
  std::size_t at = line.find_first_not_of(" \t");
  std::size_t nameStart = line.find_first_not_of(" \t", at + keyword.size());
  if (nameStart == std::string::npos) return std::nullopt;
  std::size_t nameEnd;
  std::string name;
  if (line[nameStart] == '"') {
    nameEnd = line.find('"', nameStart + 1);
    if (nameEnd == std::string::npos) return std::nullopt;
    name = line.substr(nameStart + 1, nameEnd - nameStart - 1);
    ++nameEnd;
  } else {
    nameEnd = line.find_first_of(" \t\r", nameStart);
    if (nameEnd == std::string::npos) nameEnd = line.size();
    name = line.substr(nameStart, nameEnd - nameStart);
  }
  if (name.empty() || name.front() == '/') return std::nullopt;
  std::string full = folder + "/" + name;
  if (full.find('"') != std::string::npos) return std::nullopt;
  return line.substr(0, nameStart) + "\"" + full + "\"" + line.substr(nameEnd);
}

// The data file a cue's first FILE line names, or the sheet's own name with ".bin".
std::string cueDataName(const std::string& text) {
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    from = end + 1;
    if (!startsWithWord(line, "FILE")) continue;
    std::size_t start = line.find_first_not_of(" \t", line.find_first_not_of(" \t") + 4);
    if (start == std::string::npos) break;
    if (line[start] == '"') {
      std::size_t close = line.find('"', start + 1);
      if (close != std::string::npos) return line.substr(start + 1, close - start - 1);
    } else {
      return line.substr(start, line.find_first_of(" \t\r", start) - start);
    }
  }
  return {};
}

}  // namespace

std::optional<std::string> sheetForLibcdio(const std::string& text, const std::string& kind,
                                           const std::string& folder) {
  const std::string normal = text::sheetText(text);
  std::string_view body = normal;
  bool changed = normal != text;
  // A cue's data is found beside it (see openDiscImage); a toc's names need full paths.
  const std::vector<std::string_view> keywords =
      kind == "toc" ? std::vector<std::string_view>{"FILE", "AUDIOFILE", "DATAFILE"}
                    : std::vector<std::string_view>{};
  std::string result;
  std::size_t from = 0;
  while (from < body.size()) {
    std::size_t end = body.find('\n', from);
    std::size_t next = end == std::string_view::npos ? body.size() : end + 1;
    std::string line(body.substr(from, next - from));
    for (std::string_view keyword : keywords) {
      if (!startsWithWord(line, keyword)) continue;
      if (auto rewritten = withFullPath(line, keyword, folder)) {
        line = *rewritten;
        changed = true;
      }
      break;
    }
    result += line;
    from = next;
  }
  if (!changed) return std::nullopt;
  return result;
}

ImageScratch::~ImageScratch() {
  std::error_code error;
  fs::remove_all(folder_, error);
}

diagnostics::Result<OpenedImage> openDiscImage(const std::string& path,
                                               diagnostics::Reporter& reporter) {
  OpenedImage opened;
  std::string kind = lowerExtension(path);
  if (kind != "cue" && kind != "toc") {
    if (auto regular = files::regularFile(path); !regular) return regular.problem();
    opened.cdio.reset(cdio_open(path.c_str(), DRIVER_UNKNOWN));
    return opened;
  }
  driver_id_t driver = kind == "cue" ? DRIVER_BINCUE : DRIVER_CDRDAO;
  auto read = files::readWholeFile(path, files::kMostSheetBytes);
  if (!read) return read.problem();
  const std::string& text = *read;
  std::error_code error;
  fs::path sheet = fs::absolute(path, error);
  std::optional<std::string> corrected = sheetForLibcdio(text, kind, sheet.parent_path().string());
  if (kind == "cue") {
    if (auto checked = checkCueSheet(path, corrected ? *corrected : text); !checked) {
      return checked.problem();
    }
  }
  // libcdio reads a cue's data from the file named as the sheet with ".bin", whatever the
  // sheet's FILE line says.
  std::string dataName = kind == "cue" ? cueDataName(corrected ? *corrected : text) : "";
  fs::path data =
      dataName.empty() ? fs::path(sheet).replace_extension(".bin") : sheet.parent_path() / dataName;
  // A sheet often names its data as it was called where it was made ("BOING.BIN") while the
  // data lies beside it under the sheet's own name: that one is taken, and the user told so.
  fs::path beside = fs::path(sheet).replace_extension(".bin");
  if (kind == "cue" && data != beside && !fs::exists(data, error) &&
      files::regularFile(beside.string())) {
    reporter.note(path, "the sheet's data file " + data.filename().string() + " is missing; " +
                            beside.filename().string() + " beside it is used");
    data = beside;
  }
  if (kind == "cue") {
    if (auto regular = files::regularFile(data.string()); !regular) return regular.problem();
  }
  bool dataElsewhere = kind == "cue" && data != fs::path(sheet).replace_extension(".bin");
  if (!corrected && !dataElsewhere) {
    opened.cdio.reset(cdio_open(path.c_str(), driver));
    return opened;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = std::string(runtime && *runtime ? runtime : "/tmp") + "/tuvo-image-XXXXXX";
  if (!::mkdtemp(folder.data())) return opened;
  opened.scratch = std::make_unique<ImageScratch>(folder);
  const std::string copy = folder + "/sheet." + kind;
  std::ofstream(copy, std::ios::binary) << (corrected ? *corrected : text);
  if (kind == "cue") fs::create_symlink(data, folder + "/sheet.bin", error);
  opened.cdio.reset(cdio_open(copy.c_str(), driver));
  return opened;
}

std::string msfText(long sectors) {
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", sectors / 4500, sectors / 75 % 60,
                sectors % 75);
  return text;
}

}  // namespace tuvo::audio
