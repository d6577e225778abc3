// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What stands under the media player: a driver that answers the device's commands.

#include <optional>
#include <string>

#include "audio/device/Mci.h"
#include "audio/disc/DiscSnapshot.h"

namespace tuvo::audio {

class MciDriver {
 public:
  virtual ~MciDriver() = default;
  // Names the drive; one program at a time holds the drive of a name.
  virtual std::string deviceId() const = 0;
  virtual Reply send(const Command& command) = 0;
  // Whether play ends at the end of the track it is in, rather than running on into the next,
  // for when the player will go on elsewhere (the same track again, a drawn or programmed one):
  // not a command of the device, and not in its log.
  virtual void setPlayEndsWithTrack(bool) {}
  // The disc in the drive as read when it went in; nothing while no disc is in.
  virtual std::optional<DiscSnapshot> snapshot() { return std::nullopt; }
};

}  // namespace tuvo::audio
