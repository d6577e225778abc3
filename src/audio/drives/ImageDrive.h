// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Disc images through libcdio (a real drive is an OpticalDrive). The source is a disc image
// (cue/bin, cdrdao toc, nrg, or a rip's sheet), or a folder that acts as the drive's tray: the
// disc is the first image in it by name, eject opens the tray, and a change of the folder's
// contents closes it again on what is there. Play streams the audio sectors into an audio sink.

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio/disc/DiscLayout.h"
#include "audio/disc/SectorRead.h"
#include "audio/drives/FolderWatch.h"
#include "audio/sound/AudioSink.h"
#include "audio/sound/PlaybackThread.h"
#include "audio/transport/DiscDrive.h"
#include "platform/threads/Mutex.h"

typedef struct _CdIo CdIo_t;

namespace tuvo::audio {

// How often the virtual tray looks at its contents, and how long it stays open when one disc is
// swapped for another, so that the panel sees the old one go.
struct VirtualTrayTiming {
  std::chrono::milliseconds lookEvery{200};
  std::chrono::milliseconds openWhileSwapping{2500};
};

class ImageDrive : public DiscDriveOver<PlaybackThread> {
 public:
  using TrayTiming = VirtualTrayTiming;

  // Problems go to the reporter, from this thread and the playback thread.
  ImageDrive(std::string source, std::unique_ptr<AudioSink> sink,
             TrayTiming timing = VirtualTrayTiming(),
             diagnostics::Reporter& reporter = diagnostics::standardError());
  ~ImageDrive() override;

  std::string deviceId() const override { return source_; }

  std::optional<DiscSnapshot> snapshot() override;
  std::optional<OpenRefusal> open() override;
  std::string openProblem() const override {
    deckSide_.plays();
    return openProblem_;
  }
  void close() override;
  bool canEject() override { return true; }
  // The virtual tray closes on what the image or the folder holds now.
  void closeTray() override;

 protected:
  void openTray() override;
  DriveHolds holds() override;
  const DiscLayout* layout() override {
    deckSide_.plays();
    return disc_ ? &*disc_ : nullptr;
  }

 private:
  struct Handle;
  std::string contentSignature() const;
  std::string imageInFolder() const;
  void loadDisc() TUVO_REQUIRES(deckSide_);  // (re)reads what the drive holds now
  void unloadDisc() TUVO_REQUIRES(deckSide_);
  // The disc now in the drive.
  void adopt(std::unique_ptr<Handle> handle, DiscLayout disc) TUVO_REQUIRES(deckSide_);
  // On the playback thread.
  SectorRead readSectors(long sector, int count, std::int16_t* out);

  // Set at construction.
  const std::string source_;
  enum class Kind { Image, TrayFolder };
  Kind kind_;
  const TrayTiming tray_;
  diagnostics::Reporter& reporter_;
  // The playback thread reads while the deck asks. The handle is shared,
  // so a read never holds the deck up: readMutex_ is held through a read, and keeps a handle's
  // reading state (the image's read place, a rip's files' read places) to one reader at a time.
  threads::Mutex handleMutex_;
  std::shared_ptr<Handle> handle_ TUVO_GUARDED_BY(handleMutex_);
  threads::Mutex readMutex_;
  // The deck's thread alone touches the rest.
  std::optional<DiscLayout> disc_ TUVO_GUARDED_BY(deckSide_);
  std::string image_ TUVO_GUARDED_BY(deckSide_);  // the image or sheet the disc was loaded from
  bool trayOpen_ TUVO_GUARDED_BY(deckSide_) = false;
  // Of the tray's contents when last looked at.
  std::string signature_ TUVO_GUARDED_BY(deckSide_);
  // A tray folder's changes since the last look.
  std::unique_ptr<FolderWatch> trayWatch_ TUVO_GUARDED_BY(deckSide_);
  std::optional<std::chrono::steady_clock::time_point> closeAt_ TUVO_GUARDED_BY(deckSide_);
  std::chrono::steady_clock::time_point lastLook_ TUVO_GUARDED_BY(deckSide_){};
  std::string openProblem_ TUVO_GUARDED_BY(deckSide_);  // why the last open was refused
};

}  // namespace tuvo::audio
