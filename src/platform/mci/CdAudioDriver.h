// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What stands under the media player: a driver that answers the device's commands.

#include <string>

#include "platform/mci/Mci.h"

namespace tuvo::mci {

class CdAudioDriver {
 public:
  virtual ~CdAudioDriver() = default;
  // Names the drive; one program at a time holds the drive of a name.
  virtual std::string deviceId() const = 0;
  virtual Reply send(const Command& command) = 0;
};

}  // namespace tuvo::mci
