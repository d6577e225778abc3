// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A drive without a disc's audio, driven by the clock.
#include "audio/transport/SimulatedDrive.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace tuvo::audio {
namespace {

// Play that moves with the clock: 1000 ms are 75 frames. Where it stands is worked out from
// the clock at each question; asking changes nothing.
class ClockPlayback : public PlaybackEngine {
 public:
  explicit ClockPlayback(timing::Clock& clock) : clock_(clock) {}

  void play(const DiscLayout& disc, long from) override {
    disc_.emplace(disc);
    from_ = from;
    startedMs_ = clock_.nowMs();
    running_ = true;
    paused_ = false;
  }
  void pause() override {
    from_ = position();
    paused_ = true;
  }
  void resume() override {
    startedMs_ = clock_.nowMs();
    paused_ = false;
  }
  void stop() override {
    from_ = position();
    running_ = false;
    paused_ = false;
  }
  void setEndsWithTrack(bool ends) override {
    // Play goes on from here: the track it ends with is the one it is in now.
    if (running() && !paused_) {
      from_ = position();
      startedMs_ = clock_.nowMs();
    }
    endsWithTrack_ = ends;
  }
  long position() override { return standing().frame; }
  bool running() override { return running_ && !standing().ranOut; }
  bool paused() override { return running() && paused_; }

 private:
  struct Standing {
    long frame;
    bool ranOut;  // play reached its end (the track's, or the disc's) and the drive stopped
  };
  Standing standing() const {
    if (!disc_) return {0, false};
    if (!running_ || paused_) return {from_, false};
    const long heard = long((clock_.nowMs() - startedMs_) * kFramesPerSecond / 1000);
    const long end = endsWithTrack_ ? std::min(disc_->end(disc_->trackAt(from_)), disc_->endFrame())
                                    : disc_->endFrame();
    const long frame = disc_->advance(from_, heard);
    if (frame >= end) return {end, true};
    return {frame, false};
  }

  timing::Clock& clock_;
  std::optional<DiscLayout> disc_;
  long from_ = 0;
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
    : DiscDrive(std::make_unique<ClockPlayback>(clock)),
      deviceId_(deviceId.empty() ? ownDeviceId() : std::move(deviceId)) {}

void SimulatedDrive::insertDisc(DiscLayout disc) {
  if (engine().running()) engine().stop();
  disc_.emplace(std::move(disc));
  trayOpen_ = false;
  resetPosition();
}

void SimulatedDrive::insertDisc(const std::vector<long>& trackLengthsInFrames) {
  insertDisc(DiscLayout::fromLengths(trackLengthsInFrames));
}

void SimulatedDrive::takeOutDisc() {
  if (engine().running()) engine().stop();
  disc_.reset();
  trayOpen_ = true;
  resetPosition();
}

void SimulatedDrive::closeTray() {
  trayOpen_ = false;
  resetPosition();
}

void SimulatedDrive::startPlayingAt(const TrackTime& place) {
  if (disc_) playFrom(disc_->frameAt(place));
}

DriveHolds SimulatedDrive::holds() {
  if (notReady_) return DriveHolds::NotReady;
  if (trayOpen_) return DriveHolds::TrayOpen;
  return disc_ ? DriveHolds::Disc : DriveHolds::Nothing;
}

}  // namespace tuvo::audio
