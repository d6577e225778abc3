// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The CD audio device as the player drives it, in the player's words: drive modes, track times
// and lengths. Underneath it is the original device (MediaPlayer), given the same commands in
// the same order, with their packed times, guards and errors, out of the player's sight.

#include <memory>
#include <optional>

#include "audio/device/DeviceError.h"
#include "audio/disc/DiscSnapshot.h"
#include "audio/disc/DiscTime.h"
#include "audio/transport/Drive.h"

namespace tuvo::audio {

class CommandLog;
class MediaPlayer;

class CdAudioDevice {
 public:
  // With a log, every command the device is given is kept in it.
  explicit CdAudioDevice(std::shared_ptr<Drive> drive, std::shared_ptr<CommandLog> log = nullptr);
  ~CdAudioDevice();
  CdAudioDevice(const CdAudioDevice&) = delete;
  CdAudioDevice& operator=(const CdAudioDevice&) = delete;

  // Throws OpenFailed when the drive cannot be had; every other operation but close, mode and
  // position throws DeviceError while the device is closed.
  void open();
  void close();
  // Positions are told as track and time from here on.
  void countByTrack();
  int trackCount();
  // Whether the disc in the drive has a track of audio (a CD-ROM has none); the drive is asked,
  // not the device, so no command is given.
  bool hasAudioTrack();
  DiscTime discLength();
  DiscTime trackLength(int track);
  DriveMode mode();      // NotReady while closed
  TrackTime position();  // track 0 while closed
  // Where the next play() starts; without one, play goes on from where the drive is.
  void playFrom(const TrackTime& from);
  void play();
  void stop();
  // Pauses play, or resumes a pause.
  void pause();
  void eject();
  // The tray: whether it is open, and closing it, asked of the drive (the original device has
  // no command the deck gives for it).
  bool trayOpen();
  void closeTray();
  // The song hidden before the first track's index 01, asked of the drive too: whether the disc
  // has one, play from its start (on into the first track), and while it plays the whole
  // seconds left before index 01 (nothing elsewhere).
  bool hasHiddenTrack();
  void playHiddenTrack();
  std::optional<int> secondsBeforeFirstTrack();
  // Play ends at the end of its track rather than running on into the next.
  void setPlayEndsWithTrack(bool ends);

  // The disc in the drive as read when it went in, for its titles and picture; nothing while
  // no disc is in.
  std::optional<DiscSnapshot> snapshot();

 private:
  std::unique_ptr<MediaPlayer> device_;
};

}  // namespace tuvo::audio
