// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a drive plays a disc with.

#include "audio/disc/DiscLayout.h"

namespace tuvo::audio {

// Plays a disc's audio from a frame on; its position is the frame the listener hears.
class PlaybackEngine {
 public:
  virtual ~PlaybackEngine() = default;
  virtual void play(const DiscLayout& disc, long from) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  // Play ends at the end of its track instead of running on to the end of the disc.
  virtual void setEndsWithTrack(bool ends) = 0;
  virtual long position() = 0;
  virtual bool running() = 0;  // playing or paused, not yet run out at the end of the disc
  virtual bool paused() = 0;
};

}  // namespace tuvo::audio
