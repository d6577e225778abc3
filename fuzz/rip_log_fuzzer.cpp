// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a ripper wrote beside its rip: the table of contents in its log (EAC, XLD, CUETools, in
// UTF-8 or UTF-16, any language), joined to the rip's own tracks, and the names its sheet gives
// the files, as written on Windows (backslashes, another letter case), resolved in a folder.
// The first byte picks which.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/disc/RipLog.h"
#include "platform/files/SheetFileName.h"
#include "platform/text/SheetText.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

// A rip's folder, made once: a few files and a folder, in letter cases of their own.
const std::string& ripFolder() {
  static const std::string folder = [] {
    std::string path = std::filesystem::temp_directory_path().string() + "/tuvo-rip-fuzz-" +
                       std::to_string(::getpid());
    std::filesystem::create_directories(path + "/CD1");
    for (const char* name : {"01 One.flac", "02 TWO.wav", "CD1/03 three.flac", "disc.cue"})
      std::ofstream(path + "/" + name) << "x";
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  if (bytes[0] % 2 == 0) {
    const std::vector<tuvo::audio::LoggedTrack> logged =
        tuvo::audio::loggedTableOfContents(tuvo::text::sheetText(input));
    for (std::size_t t = 0; t < logged.size(); ++t) {
      require(logged[t].endSector >= logged[t].startSector);
      if (t > 0) require(logged[t].startSector > logged[t - 1].endSector);
    }
    // The rip's own tracks: the log's first ones, as a rip of them would have them.
    std::vector<tuvo::audio::TocTrack> toc;
    for (std::size_t t = 0; t < logged.size() && t < std::size_t(bytes[0] / 2 % 4); ++t)
      toc.push_back({tuvo::audio::kLeadIn + logged[t].startSector, true});
    const std::size_t audio = toc.size();
    long leadOut = toc.empty() ? 0 : toc.back().start + 1;
    const long audioEnd = leadOut;
    if (tuvo::audio::joinLoggedTracks(logged, toc, audioEnd, leadOut)) {
      for (std::size_t t = 1; t < toc.size(); ++t) require(toc[t].start > toc[t - 1].start);
      if (toc.size() > audio) require(leadOut > toc.back().start);
    }
  } else {
    const std::string path = tuvo::files::sheetFilePath(ripFolder(), input);
    require(!path.empty() || input.empty());
  }
  return 0;
}
