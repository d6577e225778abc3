// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player the panel talks to: the device operations of the CD audio device with their
// guards, errors and packed values. Every operation but close, statusMode, statusPosition,
// setTimeFormat and setPlayFrom raises "MCI ﾃﾞﾊﾞｲｽがありません" while the device is closed. Only
// open reports a failed command; the results of all others never reach the caller.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "audio/device/DeviceError.h"
#include "audio/device/MciDriver.h"
#include "audio/transport/DriveLock.h"

namespace tuvo::audio {

class MediaPlayer {
 public:
  // With a log, every command the device is given is kept in it.
  explicit MediaPlayer(std::shared_ptr<Drive> drive, std::shared_ptr<CommandLog> log = nullptr);
  ~MediaPlayer();

  void open();
  void close();
  void setTimeFormat(int format);
  int statusNumberOfTracks();
  std::uint32_t statusLength();
  std::uint32_t statusTrackLength(int track);
  int statusMode();
  std::uint32_t statusPosition();
  void setPlayFrom(std::uint32_t position);
  void play();
  void stop();
  void pause();
  void eject();
  // Play ends at the end of its track rather than running on; not a command of the device.
  void setPlayEndsWithTrack(bool ends) { driver_.drive().setPlayEndsWithTrack(ends); }

  bool isOpen() const { return open_; }
  Drive& drive() { return driver_.drive(); }

 private:
  void requireOpen() const;
  Reply send(Op op, std::uint32_t param = 0, bool hasFrom = false);

  MciDriver driver_;
  DriveLock lock_;
  bool open_ = false;
  bool canEject_ = false;
  std::optional<std::uint32_t> playFrom_;
};

// The text of a device error code, as the device layer reports it.
std::string deviceErrorText(std::uint32_t code);

}  // namespace tuvo::audio
