// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What stands under the media player: the driver that answers the device's commands over a
// drive, with the device's time formats, packed times and error codes.

#include <memory>
#include <string>

#include "audio/device/CommandLog.h"
#include "audio/device/Mci.h"
#include "audio/transport/Drive.h"

namespace tuvo::audio {

class MciDriver {
 public:
  // With a log, every command is kept in it as it comes.
  explicit MciDriver(std::shared_ptr<Drive> drive, std::shared_ptr<CommandLog> log = nullptr)
      : drive_(std::move(drive)), log_(std::move(log)) {}

  std::string deviceId() const { return drive_->deviceId(); }
  Reply send(const Command& command);
  Drive& drive() { return *drive_; }

 private:
  Reply answer(const Command& command);
  // The commands that need a disc, with the disc in the drive.
  Reply answer(const Command& command, const DiscLayout& disc);

  std::shared_ptr<Drive> drive_;
  std::shared_ptr<CommandLog> log_;
  bool open_ = false;
  int timeFormat_ = MCI_FORMAT_MSF;
};

}  // namespace tuvo::audio
