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
#include "platform/diagnostics/Result.h"

struct Cd;  // libcue's

namespace tuvo::audio {

class RipImage {
 public:
  ~RipImage();
  RipImage(const RipImage&) = delete;
  RipImage& operator=(const RipImage&) = delete;

  // Whether the sheet names audio files for libsndfile (a rip) rather than raw data (an image
  // for libcdio). A sheet that cannot be read is no rip.
  static bool isRip(const std::string& sheetPath);
  // The disc of a rip, or the problem with it (about the file at fault). What the sheet says
  // that disagrees with the disc is said to the reporter.
  static diagnostics::Result<std::unique_ptr<RipImage>> open(const std::string& sheetPath,
                                                             diagnostics::Reporter& reporter);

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
  // A track as the sheet names it.
  struct SheetTrack {
    int file = 0;
    long start = 0;          // INDEX 01 within its file, in sectors
    long silenceBefore = 0;  // PREGAP sectors that come before it
    bool flagged = false;    // FLAGS PRE
  };
  RipImage(std::vector<std::unique_ptr<AudioFile>> files, std::vector<Piece> pieces,
           DiscLayout layout);

  // The steps of open().
  static diagnostics::Result<std::unique_ptr<AudioFile>> openAudioFile(const std::string& path);
  static diagnostics::Result<std::vector<SheetTrack>> readTracks(
      Cd* cd, const std::string& sheetPath, std::vector<std::unique_ptr<AudioFile>>& files);
  static std::vector<PreEmphasis> preEmphasisOf(
      const std::vector<SheetTrack>& tracks, const std::vector<std::unique_ptr<AudioFile>>& files);
  static std::vector<long> layOutFiles(const std::vector<SheetTrack>& tracks,
                                       const std::vector<std::unique_ptr<AudioFile>>& files,
                                       std::vector<Piece>& pieces);
  static diagnostics::Result<std::vector<TocTrack>> tableOfContents(
      const std::string& sheetPath, const std::vector<SheetTrack>& tracks,
      const std::vector<std::unique_ptr<AudioFile>>& files, const std::vector<long>& fileOnDisc);

  std::vector<std::unique_ptr<AudioFile>> files_;
  std::vector<Piece> pieces_;
  DiscLayout layout_;
};

}  // namespace tuvo::audio
