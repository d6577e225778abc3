// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/EmulatedDisc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tuvo::emulated {

// Turns a cue sheet and the raw image it names into a table of contents, then answers lookups and
// sector reads against it. fromSheet gathers one track line by line, files a copy at its INDEX 01,
// and checks the result against the image's size. The lookups walk the tracks in sheet order, so
// trackAt counts on ascending starts. Each read opens the image anew by its path, so no descriptor
// is held between calls.
EmulatedDisc EmulatedDisc::fromSheet(const std::string& sheetPath) {
  EmulatedDisc disc;
  std::ifstream sheet(sheetPath);
  std::string line;
  DiscTrack track;
  int session = 1;
  auto blockOf = [](std::istringstream& words) {
    int minutes = 0, seconds = 0, frames = 0;
    char colon;
    words >> minutes >> colon >> seconds >> colon >> frames;
    // 75 frames make a second: 04:05:10 gives (4 * 60 + 5) * 75 + 10 = 18385.
    return (minutes * 60L + seconds) * 75 + frames;
  };
  while (std::getline(sheet, line)) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "FILE") {
      std::size_t open = line.find('"'), close = line.rfind('"');
      if (open == std::string::npos || close <= open) return {};
      disc.image_ =
          (std::filesystem::path(sheetPath).parent_path() / line.substr(open + 1, close - open - 1))
              .string();
    } else if (keyword == "TRACK") {
      std::string type;
      words >> track.number >> type;
      track.audio = type == "AUDIO";
      // The one track object is reused for the whole sheet, so a PRE from the track before must be
      // cleared here.
      track.preEmphasis = false;
      track.preEmphasisInQ = false;
      track.session = session;
    } else if (keyword == "FLAGS") {
      for (std::string flag; words >> flag;) track.preEmphasis |= flag == "PRE";
    } else if (keyword == "REM") {
      std::string what;
      words >> what;
      if (what == "TOC-LEADOUT") {
        disc.reportedLeadOut_ = blockOf(words);
      } else if (what == "SESSION") {
        words >> session;
      } else {
        std::string flag;
        words >> flag;
        track.preEmphasisInQ |= what == "Q-FLAGS" && flag == "PRE";
      }
    } else if (keyword == "INDEX") {
      int index = -1;
      words >> index;
      // An INDEX 00 is passed over, and FLAGS that follow INDEX 01 no longer reach the stored
      // copy.
      if (index == 1) {
        track.start = blockOf(words);
        disc.tracks_.push_back(track);
      }
    }
  }
  struct stat info {};
  if (disc.image_.empty() || ::stat(disc.image_.c_str(), &info) != 0) return {};
  disc.leadOut_ = long(info.st_size / kRawSectorBytes);
  if (disc.tracks_.empty() || disc.tracks_.front().start >= disc.leadOut_) return {};
  // Tracks past the image's end are a lying table of contents's only.
  if (disc.reportedLeadOut_ < 0 && disc.tracks_.back().start >= disc.leadOut_) return {};
  return disc;
}

const DiscTrack* EmulatedDisc::lastSessionStart() const {
  for (const DiscTrack& track : tracks_) {
    if (track.session == tracks_.back().session && track.session > 1) return &track;
  }
  return nullptr;
}

const DiscTrack* EmulatedDisc::trackAt(long block) const {
  // An empty disc has a lead-out of 0 and so returns here, before front() could meet an empty
  // list.
  if (block < 0 || block >= leadOut_) return nullptr;
  const DiscTrack* found = nullptr;
  for (const DiscTrack& track : tracks_) {
    if (track.start <= block) found = &track;
  }
  return found ? found : &tracks_.front();  // the first track's pregap
}

bool EmulatedDisc::read(long block, int count, std::uint8_t* out) const {
  int fd = ::open(image_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const std::size_t bytes = std::size_t(count) * kRawSectorBytes;
  ssize_t got = ::pread(fd, out, bytes, off_t(block) * kRawSectorBytes);
  ::close(fd);
  // A read that runs past the image's end comes back short and counts as a failure, though out may
  // be partly filled.
  return got == ssize_t(bytes);
}

}  // namespace tuvo::emulated
