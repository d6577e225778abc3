// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What comes with a disc or beside an image, written by anyone: CD-Text packs (from a drive or
// a CDTEXTFILE), cue sheets and toc files (their titles, the copy libcdio gets, the text in
// any encoding), the drive names and paths given on the command line, and a rip's FLAC
// metadata (its cue sheet and comments, for pre-emphasis). The first byte picks
// the reader, the rest is the input.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/DriveSetting.h"
#include "audio/disc/CueSheetCheck.h"
#include "audio/disc/FlacMetadata.h"
#include "audio/drives/ImageSheet.h"
#include "metadata/CdText.h"
#include "platform/text/SheetText.h"

namespace {

std::string sheetPath() {
  static std::string path = [] {
    std::string folder = "/tmp/tuvo-fuzz-XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    return folder + "/disc.cue";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  switch (bytes[0] % 5) {
    case 0:
      tuvo::metadata::cdTextFromPacks(std::vector<std::uint8_t>(input.begin(), input.end()));
      break;
    case 1: {
      std::string text = tuvo::text::sheetText(input);
      if (!text.empty() && text.back() != '\n') std::abort();
      tuvo::audio::sheetForLibcdio(input, "cue", "/music");
      tuvo::audio::sheetForLibcdio(input, "toc", "/music");
      // What is wrong with a sheet is said in one line.
      if (auto checked = tuvo::audio::checkCueSheet("disc.cue", text); !checked) {
        if (tuvo::diagnostics::describe(checked.problem()).find('\n') != std::string::npos) {
          std::abort();
        }
      }
      break;
    }
    case 2: {
      {
        std::ofstream out(sheetPath(), std::ios::binary | std::ios::trunc);
        out << input;
      }
      tuvo::metadata::cdTextFromSheet(sheetPath());
      break;
    }
    case 3:
      if (auto setting = tuvo::app::settingFromArgument(input)) {
        (void)tuvo::app::checkSetting(*setting);
      }
      break;
    case 4:
      tuvo::audio::flacMetadataOf(input);
      break;
  }
  return 0;
}
