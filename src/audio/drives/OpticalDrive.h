// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real CD drive as the deck uses it. The drive has a thread of its own that does everything
// on it (opening, the table of contents, paranoia, CD-Text, tray and media change, speed,
// eject, standby and the reads); the deck's questions are answered at once from what that
// thread last saw, and its orders are handed to the thread in order. A drive spinning up or
// becoming ready holds no disc yet; the disc is loaded as soon as it is ready. Nothing here
// waits on the drive, and nothing joins a thread that may be waiting on it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "audio/drives/DriveArrivals.h"
#include "audio/drives/DriveIo.h"
#include "audio/drives/DriveThread.h"
#include "audio/drives/ReadAhead.h"
#include "audio/sound/AudioSink.h"
#include "audio/sound/PlaybackThread.h"
#include "audio/transport/DiscDrive.h"

namespace tuvo::audio {

class OpticalDrive : public DiscDriveOver<PlaybackThread> {
 public:
  struct Options {
    // Reads of a third of a second each: a jump waits for no more than that on the drive.
    ReadAhead::Limits readAheadLimits{ReadAhead::Limits().maxSectors,
                                      ReadAhead::Limits().lowWaterSectors, 25,
                                      ReadAhead::Limits().catchUpSectors};
    // How often the drive's thread looks at the tray and the disc: as often as the deck polls,
    // between the reads of a burst too, and while the drive rests between bursts. A look asks
    // the drive for its media event (GET EVENT STATUS NOTIFICATION, which a drive in standby
    // answers without spinning up) and the kernel for a media change, so a tray opened with the
    // drive's own button while play runs from memory is seen within a second or two, and the
    // resting thread wakes once a second.
    DriveThread::LookEvery lookEvery{std::chrono::milliseconds(1000),
                                     std::chrono::milliseconds(1000)};
    std::function<void()> rested;  // called each time the drive is let rest
    // Word of drives plugged in and out; without it, a drive that has gone is looked for at
    // its node twice a second.
    DriveArrivalsSource arrivals = &DriveArrivals::fromUdev;
  };

  // device: a device node, or "" for the system's default CD drive (looked for at each open, so
  // that a drive plugged in later is found by the power switch).
  // Problems go to the reporter, from this thread and the drive's.
  OpticalDrive(std::string device, std::unique_ptr<AudioSink> sink, Options options,
               diagnostics::Reporter& reporter = diagnostics::standardError());
  OpticalDrive(std::string device, std::unique_ptr<AudioSink> sink,
               diagnostics::Reporter& reporter = diagnostics::standardError())
      : OpticalDrive(std::move(device), std::move(sink), Options(), reporter) {}
  ~OpticalDrive() override;

  std::string deviceId() const override;
  // The disc's table of contents and CD-Text packs, as read when it went in.
  std::optional<DiscSnapshot> snapshot() override;
  std::optional<OpenRefusal> open() override;
  std::string openProblem() const override {
    deckSide_.plays();
    return openProblem_;
  }
  void close() override;
  bool canEject() override { return true; }
  // Asks the drive to draw its tray in (a drive with a slot, or a laptop's, cannot): its thread
  // then looks at the disc as it becomes ready.
  void closeTray() override;
  // Waits, up to `within`, until the drive's thread has carried out every order so far and
  // the drive is sure of what it holds (a disc becoming ready is waited for): for a command
  // line that looks at one disc and goes; the deck never waits.
  bool settle(std::chrono::milliseconds within);

 protected:
  void openTray() override;
  DriveHolds holds() override;
  const DiscLayout* layout() override {
    deckSide_.plays();
    return disc_ ? &*disc_ : nullptr;
  }

 private:
  void give(std::function<void(DriveIo&, std::uint64_t)> order, DriveHolds meanwhile)
      TUVO_REQUIRES(deckSide_);
  void forgetDisc() TUVO_REQUIRES(deckSide_);

  // Set at construction, and read on any thread (the word of a drive plugged in asks which
  // device this is).
  const std::string named_;  // the device asked for; "" for the default one
  const Options options_;
  diagnostics::Reporter& reporter_;
  // Shared with the drive's thread, which owns what is in them (their own marks say how).
  std::shared_ptr<DriveIo> drive_;
  std::unique_ptr<DriveThread> thread_;
  std::shared_ptr<ReadAhead> readAhead_;
  std::unique_ptr<DriveArrivals> arrivals_;
  // The deck's: the disc it plays, adopted from what the drive's thread loaded.
  std::shared_ptr<const LoadedDisc> loaded_ TUVO_GUARDED_BY(deckSide_);
  std::optional<DiscLayout> disc_ TUVO_GUARDED_BY(deckSide_);
  std::uint64_t adoptedDisc_ TUVO_GUARDED_BY(deckSide_) = 0;
  std::uint64_t lastOrder_ TUVO_GUARDED_BY(deckSide_) = 0;
  // What the drive holds until the last order is carried out.
  DriveHolds meanwhile_ TUVO_GUARDED_BY(deckSide_) = DriveHolds::Nothing;
  std::string openProblem_ TUVO_GUARDED_BY(deckSide_);  // why the last open was refused
};

}  // namespace tuvo::audio
