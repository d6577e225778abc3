// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's words turned into the device's commands and packed times, and back.
#include "audio/device/CdAudioDevice.h"

#include "audio/device/CommandLog.h"
#include "audio/device/Mci.h"
#include "audio/device/MediaPlayer.h"

namespace tuvo::audio {

// Hands the player's calls to one owned MediaPlayer, packing track times on the way in and
// unpacking replies into times and modes on the way out. Questions about audio tracks, the tray,
// the hidden track and the snapshot go straight to the drive, so they leave nothing in the command
// log. A start given to playFrom waits for the following play, whereas playHiddenTrack calls the
// drive at once.
CdAudioDevice::CdAudioDevice(std::shared_ptr<Drive> drive, std::shared_ptr<CommandLog> log)
    : device_(std::make_unique<MediaPlayer>(std::move(drive), std::move(log))) {}

CdAudioDevice::~CdAudioDevice() = default;

void CdAudioDevice::open() {
  device_->open();
}

void CdAudioDevice::close() {
  device_->close();
}

void CdAudioDevice::countByTrack() {
  device_->setTimeFormat(MCI_FORMAT_TMSF);
}

bool CdAudioDevice::hasAudioTrack() {
  const DiscLayout* disc = device_->drive().disc();
  return disc && disc->hasAudio();
}

bool CdAudioDevice::trayOpen() {
  return device_->isOpen() && device_->drive().trayOpen();
}

void CdAudioDevice::closeTray() {
  if (device_->isOpen()) device_->drive().closeTray();
}

bool CdAudioDevice::hasHiddenTrack() {
  const DiscLayout* disc = device_->isOpen() ? device_->drive().disc() : nullptr;
  return disc && disc->hiddenTrackStart();
}

void CdAudioDevice::playHiddenTrack() {
  if (!device_->isOpen()) return;
  Drive& drive = device_->drive();
  const DiscLayout* disc = drive.disc();
  // Goes round MediaPlayer, so a start still waiting from playFrom is not used up here and applies
  // to the next play.
  if (disc && disc->hiddenTrackStart()) drive.playFrom(*disc->hiddenTrackStart());
}

std::optional<int> CdAudioDevice::secondsBeforeFirstTrack() {
  if (!device_->isOpen()) return std::nullopt;
  Drive& drive = device_->drive();
  const DiscLayout* disc = drive.disc();
  if (!disc || !disc->hiddenTrackStart()) return std::nullopt;
  const long sector = drive.positionInSectors(), firstTrack = disc->start(disc->firstTrack());
  // The range is half open: the hidden track's first sector counts, the first track's start does
  // not, so the difference below is always above zero.
  if (sector < *disc->hiddenTrackStart() || sector >= firstTrack) return std::nullopt;
  // Whole seconds only, the rest dropped: at a CD's 75 sectors a second, 149 sectors left give 1
  // and 74 give 0.
  return int((firstTrack - sector) / kSectorsPerSecond);
}

int CdAudioDevice::trackCount() {
  return device_->statusNumberOfTracks();
}

DiscTime CdAudioDevice::discLength() {
  return unpackMsf(device_->statusLength());
}

DiscTime CdAudioDevice::trackLength(int track) {
  return unpackMsf(device_->statusTrackLength(track));
}

DriveMode CdAudioDevice::mode() {
  return driveModeOf(device_->statusMode());
}

TrackTime CdAudioDevice::position() {
  return unpackTmsf(device_->statusPosition());
}

void CdAudioDevice::playFrom(const TrackTime& from) {
  device_->setPlayFrom(packTmsf(from));
}

void CdAudioDevice::play() {
  device_->play();
}

void CdAudioDevice::stop() {
  device_->stop();
}

void CdAudioDevice::pause() {
  device_->pause();
}

void CdAudioDevice::eject() {
  device_->eject();
}

void CdAudioDevice::setPlayEndsWithTrack(bool ends) {
  device_->setPlayEndsWithTrack(ends);
}

std::optional<DiscSnapshot> CdAudioDevice::snapshot() {
  return device_->drive().snapshot();
}

}  // namespace tuvo::audio
