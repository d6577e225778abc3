// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A drive without a disc's audio, driven by the clock.
#include "audio/drives/SimulatedDrive.h"

#include <unistd.h>

#include <atomic>

namespace tuvo::audio {
namespace {

// Play that moves with the clock: 1000 ms are 75 frames.
class ClockPlayback : public PlaybackEngine {
 public:
  explicit ClockPlayback(timing::Clock& clock) : clock_(clock) {}

  // Keeps its own copy of the layout, so positions can still be worked out after the drive drops
  // its disc.
  void play(const DiscLayout& disc, long from) override {
    disc_.emplace(disc);
    from_ = from;
    startedMs_ = clock_.nowMs();
    running_ = true;
    paused_ = false;
  }
  void pause() override {
    // Taken before the flag changes: once paused_ is set, position() gives back from_ and the time
    // played since the start would be lost. stop() keeps the same order.
    from_ = position();
    paused_ = true;
  }
  void resume() override {
    // from_ still holds the frame paused at, so restarting the clock here leaves the pause
    // uncounted.
    startedMs_ = clock_.nowMs();
    paused_ = false;
  }
  void stop() override {
    from_ = position();
    running_ = false;
    paused_ = false;
  }
  long position() override {
    if (!disc_) return 0;
    if (!running_ || paused_) return from_;
    // Counted from the start each time, so the dropped fraction never adds up: 1990 ms are 149
    // frames.
    long heard = long((clock_.nowMs() - startedMs_) * 75 / 1000);
    long frame = disc_->advance(from_, heard);
    if (frame >= disc_->endFrame()) {  // ran out at the end of the disc: the drive stops
      from_ = frame;
      running_ = false;
    }
    return frame;
  }
  bool running() override {
    // Called for its side effect: the disc's end is noticed only when the position is worked out.
    position();
    return running_;
  }
  bool paused() override { return running_ && paused_; }

 private:
  timing::Clock& clock_;
  std::optional<DiscLayout> disc_;
  long from_ = 0;
  std::int64_t startedMs_ = 0;
  bool running_ = false;
  bool paused_ = false;
};

// The process id tells processes apart, the counter the drives within one.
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

// Leaves disc_ alone, so after takeOutDisc() the closed drive reports Empty.
void SimulatedDrive::closeTray() {
  trayOpen_ = false;
  resetPosition();
}

void SimulatedDrive::startPlayingAt(const TrackTime& place) {
  if (disc_) playFrom(disc_->frameAt(place));
}

// The order decides: not ready hides an open tray, and an open tray hides any disc.
DiscDrive::Media SimulatedDrive::media() {
  if (notReady_) return Media::NotReady;
  if (trayOpen_) return Media::TrayOpen;
  return disc_ ? Media::Disc : Media::Empty;
}

}  // namespace tuvo::audio
