// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every drive shares: mode, position, play, stop, pause, over a playback engine.
#include "audio/transport/DiscDrive.h"

namespace tuvo::audio {

DiscDrive::DiscDrive(std::unique_ptr<PlaybackEngine> engine) : engine_(std::move(engine)) {}

std::optional<DiscSnapshot> DiscDrive::snapshot() {
  if (holds() != DriveHolds::Disc) return std::nullopt;
  const DiscLayout* held = layout();
  if (!held) return std::nullopt;
  return DiscSnapshot{*held, {}, {}, {}, {}};
}

void DiscDrive::eject() {
  if (!canEject()) return;
  engine_->stop();
  openTray();
  resetPosition();
}

DriveMode DiscDrive::mode() {
  switch (holds()) {
    case DriveHolds::Nothing:
    case DriveHolds::TrayOpen:
      return DriveMode::Open;
    case DriveHolds::NotReady:
      return DriveMode::NotReady;
    case DriveHolds::Disc:
      break;
  }
  if (!engine_->running()) return DriveMode::Stopped;
  return engine_->paused() ? DriveMode::Paused : DriveMode::Playing;
}

const DiscLayout* DiscDrive::disc() {
  if (holds() == DriveHolds::Disc) {
    if (const DiscLayout* held = layout()) return held;
  }
  // A disc that went stops whatever played it.
  if (engine_->running()) engine_->stop();
  resetPosition();
  return nullptr;
}

long DiscDrive::positionInSectors() {
  if (stoppedAt_) return *stoppedAt_;
  if (engineHoldsPosition_) return engine_->positionInSectors();
  const DiscLayout* held = layout();
  return held ? held->start(held->firstTrack()) : 0;
}

void DiscDrive::playFrom(long sector) {
  const DiscLayout* held = layout();
  if (!held) return;
  stoppedAt_.reset();
  engineHoldsPosition_ = true;
  engine_->play(*held, held->nextAudioSector(sector));
}

void DiscDrive::play() {
  if (engine_->running()) {
    if (engine_->paused()) engine_->resume();
    return;
  }
  playFrom(positionInSectors());
}

void DiscDrive::stop() {
  if (!engine_->running()) return;
  stoppedAt_ = engine_->positionInSectors();
  engine_->stop();
}

void DiscDrive::pause() {
  if (engine_->running() && !engine_->paused()) engine_->pause();
}

bool DiscDrive::resume() {
  if (!engine_->running() || !engine_->paused()) return false;
  engine_->resume();
  return true;
}

void DiscDrive::resetPosition() {
  stoppedAt_.reset();
  engineHoldsPosition_ = false;
}

}  // namespace tuvo::audio
