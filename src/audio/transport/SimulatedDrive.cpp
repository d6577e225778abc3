// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A drive without a disc's audio, driven by the clock.
#include "audio/transport/SimulatedDrive.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace tuvo::audio {
namespace {

// Play that moves with the clock: 1000 ms are 75 sectors. Where it stands is worked out from
// the clock at each question; asking changes nothing.
class ClockPlayback : public PlaybackEngine {
 public:
  explicit ClockPlayback(timing::Clock& clock) : clock_(clock) {}

  void play(const DiscLayout& disc, long fromSector) override {
    disc_.emplace(disc);
    fromSector_ = fromSector;
    startedMs_ = clock_.nowMs();
    running_ = true;
    paused_ = false;
  }
  void pause() override {
    fromSector_ = positionInSectors();
    paused_ = true;
  }
  void resume() override {
    startedMs_ = clock_.nowMs();
    paused_ = false;
  }
  void stop() override {
    fromSector_ = positionInSectors();
    running_ = false;
    paused_ = false;
  }
  void setEndsWithTrack(bool ends) override {
    // Play goes on from here: the track it ends with is the one it is in now.
    if (running() && !paused_) {
      fromSector_ = positionInSectors();
      startedMs_ = clock_.nowMs();
    }
    endsWithTrack_ = ends;
  }
  long positionInSectors() const override { return standing().sector; }
  bool running() const override { return running_ && !standing().ranOut; }
  bool paused() const override { return running() && paused_; }

 private:
  struct Standing {
    long sector;
    bool ranOut;  // play reached its end (the track's, or the disc's) and the drive stopped
  };
  Standing standing() const {
    if (!disc_) return {0, false};
    if (!running_ || paused_) return {fromSector_, false};
    const long heard = long((clock_.nowMs() - startedMs_) * kSectorsPerSecond / 1000);
    const long end = endsWithTrack_
                         ? std::min(disc_->end(disc_->trackAt(fromSector_)), disc_->endSector())
                         : disc_->endSector();
    const long sector = disc_->advance(fromSector_, heard);
    if (sector >= end) return {end, true};
    return {sector, false};
  }

  timing::Clock& clock_;
  std::optional<DiscLayout> disc_;
  long fromSector_ = 0;
  std::int64_t startedMs_ = 0;
  bool running_ = false;
  bool paused_ = false;
  bool endsWithTrack_ = false;
};

std::string ownDeviceId() {
  static std::atomic<int> counter{0};
  return "simulated-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

}  // namespace

SimulatedDrive::SimulatedDrive(timing::Clock& clock, std::string deviceId)
    : DiscDriveOver(std::make_unique<ClockPlayback>(clock)),
      deviceId_(deviceId.empty() ? ownDeviceId() : std::move(deviceId)) {}

void SimulatedDrive::insertDisc(DiscLayout disc) {
  deckSide_.plays();
  if (engine().running()) engine().stop();
  disc_.emplace(std::move(disc));
  trayOpen_ = false;
  resetPosition();
}

void SimulatedDrive::insertDisc(const std::vector<long>& trackLengthsInSectors) {
  insertDisc(DiscLayout::fromLengths(trackLengthsInSectors));
}

void SimulatedDrive::takeOutDisc() {
  deckSide_.plays();
  if (engine().running()) engine().stop();
  disc_.reset();
  trayOpen_ = true;
  resetPosition();
}

void SimulatedDrive::closeTray() {
  deckSide_.plays();
  trayOpen_ = false;
  resetPosition();
}

void SimulatedDrive::startPlayingAt(const TrackTime& place) {
  if (disc_) playFrom(disc_->sectorAt(place));
}

DriveHolds SimulatedDrive::holds() {
  if (notReady_) return DriveHolds::NotReady;
  if (trayOpen_) return DriveHolds::TrayOpen;
  return disc_ ? DriveHolds::Disc : DriveHolds::Nothing;
}

}  // namespace tuvo::audio
