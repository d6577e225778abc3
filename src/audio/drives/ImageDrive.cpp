// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Disc images, rips and tray folders as drives: libcdio for images, the rip's audio files for rips.
#include "audio/drives/ImageDrive.h"

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "audio/disc/HiddenTrack.h"
#include "audio/drives/CdioHandle.h"
#include "audio/drives/CdioToc.h"
#include "audio/drives/ImageSheet.h"
#include "audio/drives/RipImage.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/text/AsciiCase.h"

namespace tuvo::audio {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The drive reports its own troubles in one line each; libcdio's chatter stays quiet.
void quietLog(cdio_log_level_t, const char*) {}

// Case does not matter, so DISC.CUE counts. A .bin does not: a cue/bin pair offers one candidate,
// its sheet.
bool isImageName(const fs::path& path) {
  const std::string extension = text::asciiLower(path.extension().string());
  return extension == ".cue" || extension == ".toc" || extension == ".nrg";
}

// The CD-Text blocks libcdio parsed from a toc or nrg image (a cue's lines are read elsewhere,
// from the sheet's own bytes).
std::vector<CdTextBlock> cdTextBlocksOf(CdIo_t* cdio, const DiscLayout& disc) {
  std::vector<CdTextBlock> blocks;
  cdtext_t* text = cdio_get_cdtext(cdio);
  if (!text) return blocks;
  cdtext_lang_t* languages = cdtext_list_languages_v2(text);
  for (int index = 0; languages && index < 8; ++index) {
    if (languages[index] == CDTEXT_LANGUAGE_BLOCK_UNUSED) continue;
    if (!cdtext_set_language_index(text, index)) continue;
    // Missing text becomes an empty string, so the track lists keep one entry a track: with first
    // track 3, track 5 is at index 2.
    auto field = [&](cdtext_field_t which, track_t track) {
      const char* value = cdtext_get_const(text, which, track);
      return std::string(value ? value : "");
    };
    CdTextBlock block;
    block.language = cdtext_lang2str(languages[index]);
    block.title = field(CDTEXT_FIELD_TITLE, 0);
    block.performer = field(CDTEXT_FIELD_PERFORMER, 0);
    for (int track = disc.firstTrack(); track <= disc.lastTrack(); ++track) {
      block.trackTitles.push_back(field(CDTEXT_FIELD_TITLE, track_t(track)));
      block.trackPerformers.push_back(field(CDTEXT_FIELD_PERFORMER, track_t(track)));
    }
    blocks.push_back(std::move(block));
  }
  return blocks;
}

}  // namespace

struct ImageDrive::Handle {
  std::unique_ptr<ImageScratch> scratch;  // goes after the handle that reads it
  std::unique_ptr<RipImage> rip;          // a rip's audio files, instead of libcdio
  CdioHandle cdio;

  SectorRead read(long sector, int count, std::int16_t* out) const {
    const bool read = rip ? rip->read(sector, count, out)
                          : cdio_read_audio_sectors(cdio.get(), out, lsn_t(sector - kLeadIn),
                                                    unsigned(count)) == DRIVER_OP_SUCCESS;
    return read ? SectorRead::Done : SectorRead::Failed;
  }
};

ImageDrive::ImageDrive(std::string source, std::unique_ptr<AudioSink> sink, TrayTiming timing,
                       diagnostics::Reporter& reporter)
    // The reader runs on the playback thread, which the destructor ends first.
    : DiscDriveOver(std::make_unique<PlaybackThread>(
          std::move(sink),
          [this](long sector, int count, std::int16_t* out) {
            return readSectors(sector, count, out);
          },
          reporter)),
      source_(std::move(source)),
      tray_(timing),
      reporter_(reporter) {
  cdio_log_set_handler(quietLog);
  std::error_code error;
  if (!source_.empty() && fs::is_directory(source_, error)) {
    kind_ = Kind::TrayFolder;
  } else {
    kind_ = Kind::Image;
  }
}

ImageDrive::~ImageDrive() {
  // Every worker ends before what it reads through goes.
  engine().shutDown();
  threads::Lock lock(handleMutex_);
  handle_.reset();
}

std::optional<OpenRefusal> ImageDrive::open() {
  deckSide_.plays();
  if (kind_ == Kind::Image && !RipImage::isRip(source_)) {
    auto probe = openDiscImage(source_, reporter_);
    if (!probe || !probe->cdio) {
      // Said once, in one line; the panel names the files by their names only, as they are
      // beside the sheet.
      const diagnostics::Problem problem =
          probe ? diagnostics::problemWith(source_, "not a disc image it can read")
                : probe.problem();
      reporter_.report(problem);
      std::string why = diagnostics::describe(problem);
      const std::string folder = fs::path(source_).parent_path().string() + "/";
      if (why.rfind(folder, 0) == 0) why.erase(0, folder.size());
      openProblem_ = why;
      return OpenRefusal::NoSuchDrive;
    }
  }
  openProblem_.clear();
  trayOpen_ = false;
  closeAt_.reset();
  // Watched from before the first look, so no change after it goes unseen.
  if (kind_ == Kind::TrayFolder) trayWatch_ = std::make_unique<FolderWatch>(source_);
  signature_ = contentSignature();
  loadDisc();
  return std::nullopt;
}

void ImageDrive::close() {
  deckSide_.plays();
  engine().stop();
  unloadDisc();
  trayWatch_.reset();
}

std::string ImageDrive::imageInFolder() const {
  std::vector<std::string> images;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(source_, error)) {
    if (entry.is_regular_file(error) && isImageName(entry.path()))
      images.push_back(entry.path().string());
  }
  // Listing order is unspecified, so sorting makes the choice repeatable. It goes by bytes: B.cue
  // comes before a.cue. A folder that cannot be opened looks like an empty one.
  std::sort(images.begin(), images.end());
  return images.empty() ? std::string() : images.front();
}

// Each file gives its name, size and time of change: disc.cue of 120 bytes, modified at 50 s and 7
// ns, gives "disc.cue:120:50.7;". A tray's entries are sorted, so listing order makes no
// difference, and they all count, not images alone: a bin that grows while it is copied changes
// the result too.
std::string ImageDrive::contentSignature() const {
  auto describe = [](const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::string();
    return path.filename().string() + ":" + std::to_string(info.st_size) + ":" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + ";";
  };
  if (kind_ == Kind::Image) return describe(source_);
  if (kind_ != Kind::TrayFolder) return {};
  std::vector<std::string> parts;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(source_, error))
    parts.push_back(describe(entry.path()));
  std::sort(parts.begin(), parts.end());
  std::string signature;
  for (const std::string& part : parts) signature += part;
  return signature;
}

// Drops only the drive's own share of the handle. A read in progress has its own copy, and the
// image closes when that read ends, so this need not wait for it.
void ImageDrive::unloadDisc() {
  threads::Lock lock(handleMutex_);
  handle_.reset();
  disc_.reset();
  resetPosition();
}

std::optional<DiscSnapshot> ImageDrive::snapshot() {
  deckSide_.plays();
  if (!disc_) return std::nullopt;
  DiscSnapshot snapshot{*disc_, image_, {}, {}, {}};
  threads::Lock lock(handleMutex_);
  if (handle_ && handle_->rip) {
    snapshot.audioFiles = handle_->rip->filePaths();
  } else if (handle_ && handle_->cdio) {
    snapshot.cdTextBlocks = cdTextBlocksOf(handle_->cdio.get(), *disc_);
  }
  return snapshot;
}

void ImageDrive::loadDisc() {
  engine().stop();
  unloadDisc();
  std::string image = kind_ == Kind::TrayFolder ? imageInFolder() : source_;
  image_ = image;
  if (image.empty()) return;  // an empty tray
  auto handle = std::make_unique<Handle>();
  if (RipImage::isRip(image)) {
    auto rip = RipImage::open(image, reporter_);
    if (!rip) {
      reporter_.warn(rip.problem().where, rip.problem().what + "; the drive holds no disc");
      return;
    }
    handle->rip = std::move(rip).value();
    DiscLayout disc = handle->rip->layout();
    findHiddenTrack(disc, [&handle](long sector, int count, std::int16_t* out) {
      return handle->read(sector, count, out);
    });
    adopt(std::move(handle), std::move(disc));
    return;
  }
  auto opened = openDiscImage(image, reporter_);
  if (!opened) {
    reporter_.warn(opened.problem().where, opened.problem().what + "; the drive holds no disc");
    return;
  }
  handle->scratch = std::move(opened->scratch);
  handle->cdio = std::move(opened->cdio);
  if (!handle->cdio) {
    reporter_.warn(image, "cannot read this disc image; the drive holds no disc");
    return;
  }
  auto toc = readTableOfContents(handle->cdio.get());
  if (!toc) {
    reporter_.warn(image, toc.problem().what + "; the drive holds no disc");
    return;
  }
  if (!toc->repair.empty()) reporter_.warn(image, toc->repair);
  DiscLayout& disc = toc->layout;
  if (disc.hasAudio()) {
    // A bin cut short or missing: its last audio sector cannot be read.
    std::vector<std::int16_t> sector(kSamplesPerSector);
    long last = disc.endSector() - 1;
    while (last > 0 && !disc.isAudio(disc.trackAt(last))) --last;
    if (cdio_read_audio_sectors(handle->cdio.get(), sector.data(), lsn_t(last - kLeadIn), 1) !=
        DRIVER_OP_SUCCESS) {
      reporter_.warn(image,
                     "the image's audio data is missing or cut short; the drive holds no disc");
      return;
    }
  }
  findHiddenTrack(disc, [&handle](long sector, int count, std::int16_t* out) {
    return handle->read(sector, count, out);
  });
  adopt(std::move(handle), std::move(disc));
}

void ImageDrive::adopt(std::unique_ptr<Handle> handle, DiscLayout disc) {
  {
    threads::Lock lock(handleMutex_);
    handle_ = std::move(handle);
    disc_.emplace(std::move(disc));
  }
}

SectorRead ImageDrive::readSectors(long sector, int count, std::int16_t* out) {
  threads::Lock reading(readMutex_);
  std::shared_ptr<Handle> handle;
  {
    threads::Lock lock(handleMutex_);
    handle = handle_;
  }
  if (!handle) return SectorRead::Gone;  // the disc was taken out
  return handle->read(sector, count, out);
}

void ImageDrive::openTray() {
  deckSide_.plays();
  engine().stop();
  unloadDisc();
  trayOpen_ = true;
  closeAt_.reset();
  signature_ = contentSignature();
}

void ImageDrive::closeTray() {
  deckSide_.plays();
  if (!trayOpen_) return;
  trayOpen_ = false;
  closeAt_.reset();
  signature_ = contentSignature();
  loadDisc();
}

DriveHolds ImageDrive::holds() {
  deckSide_.plays();
  // The virtual tray: look at its contents a few times a second.
  Clock::time_point now = Clock::now();
  if (now - lastLook_ >= tray_.lookEvery) {
    lastLook_ = now;
    // Unchanged since the last look: the folder is not listed again.
    bool mayHaveChanged = !trayWatch_ || trayWatch_->changed();
    std::string signature = mayHaveChanged ? contentSignature() : signature_;
    if (signature != signature_) {
      signature_ = signature;
      if (trayOpen_ || !disc_) {
        trayOpen_ = false;  // something was put in: the tray closes on it
        loadDisc();
      } else {
        // Another disc while one was in: the tray opens long enough for the panel to see it.
        engine().stop();
        unloadDisc();
        trayOpen_ = true;
        closeAt_ = now + tray_.openWhileSwapping;
      }
    } else if (trayOpen_ && closeAt_ && now >= *closeAt_) {
      trayOpen_ = false;
      closeAt_.reset();
      loadDisc();
    }
  }
  if (trayOpen_) return DriveHolds::TrayOpen;
  return disc_ ? DriveHolds::Disc : DriveHolds::Nothing;
}

}  // namespace tuvo::audio
