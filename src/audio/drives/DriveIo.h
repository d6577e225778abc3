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

  DriveIo();
  ~DriveIo();
  DriveIo(const DriveIo&) = delete;
  DriveIo& operator=(const DriveIo&) = delete;

  // From any thread, at once.
  Seen seen() const;
  // From any thread: waits until order `order` has been carried out and the drive holds
  // something it is sure of (not a disc becoming ready).
  bool waitUntilSettled(std::uint64_t order, std::chrono::milliseconds within) const;

  // On the drive's thread. Each order carries its number, published once it is done.
  // Opening the drive at a device node looks at it and loads its disc.
  void open(std::uint64_t order, const std::string& device);
  void close(std::uint64_t order);
  void eject(std::uint64_t order);
  void closeTray(std::uint64_t order);
  void rest();
  // Whether word comes when a drive appears (udev): then a drive that has gone is not looked
  // for until it does.
  void setArrivalsHeard(bool heard) { arrivalsHeard_ = heard; }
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
  void load();
  // After a call that failed: whether the drive has gone (unplugged).
  bool hasGone() const;
  // The drive has gone: nothing more is asked of it until it is there again.
  void forgetDrive();
  void reportDamage(long sector);
  SectorRead readPlain(long sector, int count, std::int16_t* out);
  SectorRead readVerified(long sector, int count, std::int16_t* out);  // through paranoia
  // Whether a read just made was cut short: the drive or the disc went, or play went elsewhere.
  SectorRead afterRead();
  void setQuietSpeed();
  void publish(DriveHolds holds, std::shared_ptr<const LoadedDisc> disc = nullptr);
  void done(std::uint64_t order);

  std::string device_;
  bool opened_ = false;
  bool complainedUnopened_ = false;  // said once, not at every look
  bool gone_ = false;                // unplugged, or its node not there
  bool arrivalsHeard_ = false;
  bool refused_ = false;  // the disc in it was refused: read again once another goes in
  std::unique_ptr<Handle> handle_;
  std::shared_ptr<const LoadedDisc> disc_;
  std::atomic<bool> readAbandoned_{false};

  mutable threads::Mutex seenMutex_;
  mutable std::condition_variable seenChanged_;
  Seen seen_ TUVO_GUARDED_BY(seenMutex_);
};

}  // namespace tuvo::audio
