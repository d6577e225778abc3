// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every drive shares: mode, position, play, stop, pause, over a playback engine.
#include "audio/transport/DiscDrive.h"

namespace tuvo::audio {

// Answers the deck by joining what the derived drive holds with the state of the playback engine.
// The place has three sources, tried in order: the sector saved by stop, the engine's own position
// once play has begun, and the first track's start. Starting play hands the place to the engine,
// stopping takes it back, and a reset forgets both.
std::optional<DiscSnapshot> DiscDrive::snapshot() {
  deckSide_.plays();
  if (holds() != DriveHolds::Disc) return std::nullopt;
  const DiscLayout* held = layout();
  if (!held) return std::nullopt;
  return DiscSnapshot{*held, {}, {}, {}, {}};
}

void DiscDrive::eject() {
  deckSide_.plays();
  if (!canEject()) return;
  playback_.stop();
  openTray();
  resetPosition();
}

DriveMode DiscDrive::mode() {
  deckSide_.plays();
  switch (holds()) {
    case DriveHolds::Nothing:
    case DriveHolds::TrayOpen:
      return DriveMode::Open;
    case DriveHolds::NotReady:
      return DriveMode::NotReady;
    case DriveHolds::Disc:
      break;
  }
  // An engine whose play ran out no longer counts as running, so the end of the disc reads as
  // Stopped without a call to stop().
  if (!playback_.running()) return DriveMode::Stopped;
  return playback_.paused() ? DriveMode::Paused : DriveMode::Playing;
}

const DiscLayout* DiscDrive::disc() {
  deckSide_.plays();
  if (holds() == DriveHolds::Disc) {
    if (const DiscLayout* held = layout()) return held;
  }
  // A disc that went stops whatever played it.
  if (playback_.running()) playback_.stop();
  resetPosition();
  return nullptr;
}

long DiscDrive::positionInSectors() {
  deckSide_.plays();
  // A saved sector must win here, because engineHoldsPosition_ stays true after a stop.
  if (stoppedAt_) return *stoppedAt_;
  if (engineHoldsPosition_) return playback_.positionInSectors();
  const DiscLayout* held = layout();
  return held ? held->start(held->firstTrack()) : 0;
}

void DiscDrive::playFrom(long sector) {
  deckSide_.plays();
  const DiscLayout* held = layout();
  if (!held) return;
  // A sector left from the last stop would otherwise hide the engine's moving position.
  stoppedAt_.reset();
  engineHoldsPosition_ = true;
  playback_.play(*held, held->nextAudioSector(sector));
}

void DiscDrive::play() {
  deckSide_.plays();
  if (playback_.running()) {
    if (playback_.paused()) playback_.resume();
    return;
  }
  playFrom(positionInSectors());
}

void DiscDrive::stop() {
  deckSide_.plays();
  if (!playback_.running()) return;
  // Read before the engine stops, since its interface promises no position afterwards.
  stoppedAt_ = playback_.positionInSectors();
  playback_.stop();
}

void DiscDrive::pause() {
  deckSide_.plays();
  if (playback_.running() && !playback_.paused()) playback_.pause();
}

bool DiscDrive::resume() {
  deckSide_.plays();
  if (!playback_.running() || !playback_.paused()) return false;
  playback_.resume();
  return true;
}

void DiscDrive::resetPosition() {
  stoppedAt_.reset();
  engineHoldsPosition_ = false;
}

}  // namespace tuvo::audio
