// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every drive over a table of contents shares: its mode from what it holds and how its
// playback goes, its place while stopped, play that runs on through the tracks to the end of the
// disc and skips data tracks, pause and resume. A drive supplies what is in it and how it plays.
// A drive is the deck's: one thread (the deck's) calls it; what a drive does on threads of its
// own it keeps apart from what is marked as the deck's.

#include <memory>
#include <optional>

#include "audio/disc/DiscLayout.h"
#include "audio/transport/Drive.h"
#include "audio/transport/PlaybackEngine.h"
#include "platform/threads/Mutex.h"

namespace tuvo::audio {

class DiscDrive : public Drive {
 public:
  void close() override {}
  void eject() override;
  bool trayOpen() override { return holds() == DriveHolds::TrayOpen; }
  DriveMode mode() override;
  const DiscLayout* disc() override;
  long positionInSectors() override;
  void playFrom(long sector) override;
  void play() override;
  void stop() override;
  void pause() override;
  bool resume() override;
  void setPlayEndsWithTrack(bool ends) override {
    deckSide_.plays();
    playback_.setEndsWithTrack(ends);
  }
  std::optional<DiscSnapshot> snapshot() override;

 protected:
  // What plays the disc: the drive's own, which outlives this part of it (DiscDriveOver).
  explicit DiscDrive(PlaybackEngine& playback) : playback_(playback) {}

  virtual void openTray() = 0;
  // What the drive holds now; the layout when it holds a disc. Called at every question, so a
  // drive notices a changed disc here.
  virtual DriveHolds holds() = 0;
  virtual const DiscLayout* layout() = 0;

  // Forgets where play stood: a new disc, or none. The position is the first track's start.
  void resetPosition() TUVO_REQUIRES(deckSide_);

  // The thread the deck calls the drive on; what is marked as its own only that thread touches.
  threads::ThreadRole deckSide_{"the deck's side of a drive"};

 private:
  PlaybackEngine& playback_;
  std::optional<long> stoppedAt_ TUVO_GUARDED_BY(deckSide_);
  bool engineHoldsPosition_ TUVO_GUARDED_BY(deckSide_) = false;
};

// A drive over a playback engine of its own, which it reaches as the type it made.
template <typename Engine>
class DiscDriveOver : public DiscDrive {
 protected:
  explicit DiscDriveOver(std::unique_ptr<Engine> engine)
      : DiscDrive(*engine), engine_(std::move(engine)) {}
  Engine& engine() { return *engine_; }

 private:
  std::unique_ptr<Engine> engine_;
};

}  // namespace tuvo::audio
