// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The deck as the desktop's media controls see it: what it shows, as plain values, and what its
// buttons do. The media controls know nothing else of the player.

#include <cstdint>
#include <functional>
#include <string>

namespace tuvo::desktop {

enum class Playback { Stopped, Playing, Paused };

struct MediaTargetView {
  bool usable = false;  // the power is on and a disc is in
  Playback playback = Playback::Stopped;
  int track = 0;  // the track shown (1 on), 0 without a disc
  int trackCount = 0;
  std::int64_t trackLengthUs = 0;
  std::string trackTitle;  // UTF-8; empty when none is stored
  std::string album;
  std::string artist;
  std::string artUrl;  // file:// of the disc's picture; empty when it has none
  bool repeatTrack = false;
  bool repeatAll = false;
  bool shuffle = false;
  bool operator==(const MediaTargetView&) const = default;
};

class MediaTarget {
 public:
  virtual ~MediaTarget() = default;
  virtual MediaTargetView view() = 0;
  virtual std::int64_t positionUs() = 0;  // within the track, as heard
  // The buttons of the panel, with their rules.
  virtual void play() = 0;
  virtual void pause() = 0;  // only pauses: a paused deck stays paused
  virtual void stop() = 0;
  virtual void next() = 0;
  virtual void previous() = 0;
  virtual void seekTo(std::int64_t positionUs) = 0;  // within the track, as the slider does
  virtual void setRepeat(bool track, bool all) = 0;
  virtual void setShuffle(bool on) = 0;
  virtual void raise() = 0;
  virtual void quit() = 0;
  // Called when play jumps within a track (a seek, a mark), for the Seeked signal.
  std::function<void()> onSeeked;
};

}  // namespace tuvo::desktop
