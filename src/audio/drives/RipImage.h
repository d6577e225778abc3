// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disc as people keep its rip: a cue sheet with one audio file for the whole disc or one per
// track (WAVE, FLAC, AIFF: whatever libsndfile decodes losslessly), INDEX 00 pregaps in the
// files and PREGAP silences that are not. Its table of contents is the one the pressed disc had
// (tracks start at INDEX 01, the lead-out follows the last audio), so the disc key and the
// lengths are the physical CD's; its sectors are read across file boundaries sample-exact.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/disc/DiscLayout.h"

namespace tuvo::audio {

class RipImage {
 public:
  ~RipImage();
  RipImage(const RipImage&) = delete;
  RipImage& operator=(const RipImage&) = delete;

  // Whether the sheet names audio files for libsndfile (a rip) rather than raw data (an image
  // for libcdio). A sheet that cannot be read is no rip.
  static bool isRip(const std::string& sheetPath);
  // The disc of a rip, or nothing and why not (naming the file at fault).
  static std::unique_ptr<RipImage> open(const std::string& sheetPath, std::string& whyNot);

  const DiscLayout& layout() const { return layout_; }
  std::vector<std::string> filePaths() const;
  // Reads count sectors from the absolute sector on (count x 588 stereo frames).
  bool read(long sector, int count, std::int16_t* out);

 private:
  struct AudioFile;
  // A stretch of the disc: part of a file, or silence.
  struct Piece {
    long discSector = 0;  // where it starts on the disc (sector 0 = sector 150)
    long sectors = 0;
    int file = -1;  // -1: silence
    long fileSector = 0;
  };
  RipImage(std::vector<std::unique_ptr<AudioFile>> files, std::vector<Piece> pieces,
           DiscLayout layout);

  std::vector<std::unique_ptr<AudioFile>> files_;
  std::vector<Piece> pieces_;
  DiscLayout layout_;
};

}  // namespace tuvo::audio
