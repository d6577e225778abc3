// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a drive plays a disc with.

#include "audio/disc/DiscLayout.h"

namespace tuvo::audio {

// Plays a disc's audio from a sector on; its position is the sector the listener hears. Asking
// where it stands, or whether it runs, changes nothing.
class PlaybackEngine {
 public:
  virtual ~PlaybackEngine() = default;
  virtual void play(const DiscLayout& disc, long fromSector) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  // Play ends at the end of its track instead of running on to the end of the disc.
  virtual void setEndsWithTrack(bool ends) = 0;
  virtual long positionInSectors() const = 0;
  // Playing or paused: not stopped, and not yet run out at the end of the disc (or its track).
  virtual bool running() const = 0;
  virtual bool paused() const = 0;
};

}  // namespace tuvo::audio
