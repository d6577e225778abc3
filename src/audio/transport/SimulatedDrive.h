// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drive for tests and for trying the panel without one: a disc described by its tracks, a
// tray, refusals to open, and a play position that follows the clock (75 sectors a second). It
// makes no sound.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/transport/DiscDrive.h"
#include "platform/time/Clock.h"

namespace tuvo::audio {

class SimulatedDrive : public DiscDriveOver<PlaybackEngine> {
 public:
  // An empty id gives the drive a name of its own, held by nobody else.
  explicit SimulatedDrive(timing::Clock& clock, std::string deviceId = {});

  std::string deviceId() const override { return deviceId_; }
  std::optional<OpenRefusal> open() override { return refusal_; }
  std::string openProblem() const override { return refusal_ ? problem_ : std::string(); }
  bool canEject() override { return canEject_; }

  // Puts a disc in and closes the tray.
  void insertDisc(DiscLayout disc);
  void insertDisc(const std::vector<long>& trackLengthsInSectors);
  void takeOutDisc();  // tray open, no disc
  void closeTray() override;
  void setNotReady(bool notReady) { notReady_ = notReady; }
  // Opens refused for that reason, with that problem, from now on; nothing: opens taken again.
  void refuseOpen(std::optional<OpenRefusal> refusal, std::string problem = {}) {
    refusal_ = refusal;
    problem_ = std::move(problem);
  }
  void setCanEject(bool canEject) { canEject_ = canEject; }
  bool trayIsOpen() const { return trayOpen_; }
  // The drive plays before any program opened it (another player started it).
  void startPlayingAt(const TrackTime& place);

 protected:
  void openTray() override { trayOpen_ = true; }
  DriveHolds holds() override;
  const DiscLayout* layout() override { return disc_ ? &*disc_ : nullptr; }

 private:
  std::string deviceId_;
  std::optional<DiscLayout> disc_;
  bool trayOpen_ = true;
  bool notReady_ = false;
  bool canEject_ = true;
  std::optional<OpenRefusal> refusal_;
  std::string problem_;
};

}  // namespace tuvo::audio
