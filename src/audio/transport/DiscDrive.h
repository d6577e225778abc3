// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every drive over a table of contents shares: its mode from what it holds and how its
// playback goes, its place while stopped, play that runs on through the tracks to the end of the
// disc and skips data tracks, pause and resume. A drive supplies what is in it and how it plays.

#include <memory>
#include <optional>

#include "audio/disc/DiscLayout.h"
#include "audio/transport/Drive.h"
#include "audio/transport/PlaybackEngine.h"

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
  void setPlayEndsWithTrack(bool ends) override { engine_->setEndsWithTrack(ends); }
  std::optional<DiscSnapshot> snapshot() override;

 protected:
  explicit DiscDrive(std::unique_ptr<PlaybackEngine> engine);

  virtual void openTray() = 0;
  // What the drive holds now; the layout when it holds a disc. Called at every question, so a
  // drive notices a changed disc here.
  virtual DriveHolds holds() = 0;
  virtual const DiscLayout* layout() = 0;

  PlaybackEngine& engine() { return *engine_; }
  // Forgets where play stood: a new disc, or none. The position is the first track's start.
  void resetPosition();

 private:
  std::unique_ptr<PlaybackEngine> engine_;
  std::optional<long> stoppedAt_;
  bool engineHoldsPosition_ = false;
};

}  // namespace tuvo::audio
