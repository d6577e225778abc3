// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real CD drive through libcdio's device driver and cdio-paranoia. Every method but seen(),
// waitUntilSettled() and abandonRead() runs on the drive's own thread and may take as long as the
// drive does; what it finds is published for the others to read at once.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio/disc/DiscLayout.h"
#include "audio/disc/SectorRead.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/threads/Mutex.h"

typedef struct _CdIo CdIo_t;

namespace tuvo::audio {

// A disc as it was read when it went in: its table of contents and its CD-Text packs.
struct LoadedDisc {
  DiscLayout layout;
  std::vector<std::uint8_t> cdTextPacks;
};

class DriveIo {
 public:
  // NotReady: a disc spinning up or becoming ready, not yet readable.
  // What the drive was last seen to hold.
  struct Seen {
    DriveHolds holds = DriveHolds::Nothing;
    std::shared_ptr<const LoadedDisc> disc;  // while it holds one
    std::uint64_t discNumber = 0;            // a new one for each disc loaded
    std::uint64_t ordersDone = 0;            // the number of the last order carried out
  };

  explicit DriveIo(diagnostics::Reporter& reporter);
  ~DriveIo();
  DriveIo(const DriveIo&) = delete;
  DriveIo& operator=(const DriveIo&) = delete;

  // From any thread, at once.
  Seen seen() const;
  // From any thread but the drive's own (it would wait for itself): waits until order `order`
  // has been carried out and the drive holds something it is sure of (not a disc becoming
  // ready).
  bool waitUntilSettled(std::uint64_t order, std::chrono::milliseconds within) const
      TUVO_EXCLUDES(driveSide_);

  // On the drive's thread. Each order carries its number, published once it is done.
  // Opening the drive at a device node looks at it and loads its disc.
  void open(std::uint64_t order, const std::string& device);
  void close(std::uint64_t order);
  void eject(std::uint64_t order);
  void closeTray(std::uint64_t order);
  void rest();
  // Whether word comes when a drive appears (udev): then a drive that has gone is not looked
  // for until it does.
  void setArrivalsHeard(bool heard);
  // A CD drive appeared or changed: the drive at this node (the default one may be another
  // now) is looked at again.
  void arrived(const std::string& device);
  // Looks at the tray and the disc, and loads a disc that went in.
  void look();
  // count sectors of audio from sector on: silence where the disc is damaged (said once) and
  // where it holds no audio, Failed where paranoia gave up, Gone when the disc or the drive
  // went or the read was abandoned.
  SectorRead read(long sector, int count, std::int16_t* out);
  // From any thread: the read in progress is no longer wanted (play went elsewhere).
  void abandonRead() { readAbandoned_ = true; }

 private:
  struct Handle;
  void load() TUVO_REQUIRES(driveSide_);
  // After a call that failed: whether the drive has gone (unplugged).
  bool hasGone() const TUVO_REQUIRES(driveSide_);
  // The drive has gone: nothing more is asked of it until it is there again.
  void forgetDrive() TUVO_REQUIRES(driveSide_);
  void reportDamage(long sector) TUVO_REQUIRES(driveSide_);
  SectorRead readPlain(long sector, int count, std::int16_t* out) TUVO_REQUIRES(driveSide_);
  // Through paranoia.
  SectorRead readVerified(long sector, int count, std::int16_t* out) TUVO_REQUIRES(driveSide_);
  // Whether a read just made was cut short: the drive or the disc went, or play went elsewhere.
  SectorRead afterRead() TUVO_REQUIRES(driveSide_);
  void setQuietSpeed() TUVO_REQUIRES(driveSide_);
  void publish(DriveHolds holds, std::shared_ptr<const LoadedDisc> disc = nullptr)
      TUVO_REQUIRES(driveSide_);
  void done(std::uint64_t order) TUVO_REQUIRES(driveSide_);

  // The drive's thread alone touches the drive and what is known of it; other threads see only
  // what it publishes (seen_) and may abandon a read.
  threads::ThreadRole driveSide_{"the drive's thread"};
  diagnostics::Reporter& reporter_;
  std::string device_ TUVO_GUARDED_BY(driveSide_);
  bool opened_ TUVO_GUARDED_BY(driveSide_) = false;
  bool complainedUnopened_ TUVO_GUARDED_BY(driveSide_) = false;  // said once, not at every look
  bool gone_ TUVO_GUARDED_BY(driveSide_) = false;                // unplugged, or its node not there
  bool arrivalsHeard_ TUVO_GUARDED_BY(driveSide_) = false;
  // The disc in it was refused: read again once another goes in.
  bool refused_ TUVO_GUARDED_BY(driveSide_) = false;
  std::unique_ptr<Handle> handle_ TUVO_GUARDED_BY(driveSide_);
  std::shared_ptr<const LoadedDisc> disc_ TUVO_GUARDED_BY(driveSide_);
  std::atomic<bool> readAbandoned_{false};  // any thread

  mutable threads::Mutex seenMutex_;
  mutable std::condition_variable seenChanged_;
  Seen seen_ TUVO_GUARDED_BY(seenMutex_);
};

}  // namespace tuvo::audio
