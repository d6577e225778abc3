// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text files that describe a disc image (cue sheets, cdrdao toc files) as libcdio can
// read them wherever the program was started: without a UTF-8 byte-order mark, which many
// editors write at the front; a toc with every data file named by its full path, since libcdio
// looks for a toc file's data in the current folder rather than beside the toc; a cue beside
// its data under the name libcdio takes it by (the sheet's own name with ".bin").

#include <memory>
#include <optional>
#include <string>

#include "audio/drives/CdioHandle.h"
#include "platform/diagnostics/Result.h"

namespace tuvo::audio {

// "mm:ss:ff", as cue sheets and toc files write a number of sectors.
std::string msfText(long sectors);

// The sheet's text as libcdio should get it, or nothing when it can take the file as it is.
// kind is "cue" or "toc"; folder is the sheet's own folder.
std::optional<std::string> sheetForLibcdio(const std::string& text, const std::string& kind,
                                           const std::string& folder);

// A private folder holding a corrected copy of a sheet (and, for a cue, a link to its data),
// removed with everything in it when it goes. It must outlive the libcdio handle that reads it.
class ImageScratch {
 public:
  explicit ImageScratch(std::string folder) : folder_(std::move(folder)) {}
  ~ImageScratch();
  ImageScratch(const ImageScratch&) = delete;
  ImageScratch& operator=(const ImageScratch&) = delete;

 private:
  std::string folder_;
};

struct OpenedImage {
  std::unique_ptr<ImageScratch> scratch;  // goes after the handle that reads it
  CdioHandle cdio;                        // nothing when libcdio cannot read the image
};

// Opens a disc image through libcdio, giving it a corrected copy of the sheet where needed;
// the problem with the image's files (naming the file), when one is known. The sheet and a
// cue's data are opened only when they are regular files. A mistake worked round is said to
// the reporter.
diagnostics::Result<OpenedImage> openDiscImage(const std::string& path,
                                               diagnostics::Reporter& reporter);

}  // namespace tuvo::audio
