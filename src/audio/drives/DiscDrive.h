// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device semantics shared by every drive over a table of contents: modes, packed
// positions and lengths in the driver's values, play that runs on through the tracks to the end
// of the disc and skips data tracks, pause and resume. A drive supplies what is in it and how
// it plays.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/device/MciDriver.h"
#include "audio/disc/DiscLayout.h"
#include "audio/sound/PlaybackEngine.h"

namespace tuvo::audio {

class DiscDrive : public MciDriver {
 public:
  Reply send(const Command& command) override;
  void setPlayEndsWithTrack(bool ends) override { engine_->setEndsWithTrack(ends); }
  std::optional<DiscSnapshot> snapshot() override;

 protected:
  enum class Media { Disc, Empty, TrayOpen, NotReady };

  explicit DiscDrive(std::unique_ptr<PlaybackEngine> engine);

  virtual std::uint32_t openDevice() = 0;  // an error code, 0 when open
  virtual void closeDevice() {}
  virtual bool canEject() = 0;
  virtual void openTray() = 0;
  // What the drive holds now; the layout when it holds a disc. Called at every command, so a
  // drive notices a changed disc here.
  virtual Media media() = 0;
  virtual const DiscLayout* layout() = 0;

  PlaybackEngine& engine() { return *engine_; }
  // Plays from frame (or the next audio after it) to the end of the disc.
  void playFrom(const DiscLayout& disc, long frame);
  // Forgets where play stood: a new disc, or none. The position is the first track's start.
  void resetPosition();

 private:
  std::uint32_t mode();
  long position(const DiscLayout& disc);

  std::unique_ptr<PlaybackEngine> engine_;
  bool open_ = false;
  int timeFormat_ = MCI_FORMAT_MSF;
  std::optional<long> stoppedAt_;
  bool engineHoldsPosition_ = false;
};

}  // namespace tuvo::audio
