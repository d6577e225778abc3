// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The device's commands answered over a drive in sectors: modes, packed positions and lengths
// in the time format set, and the device's error codes.
#include "audio/device/MciDriver.h"

namespace tuvo::audio {
namespace {

// Answers commands in stages: send logs the command, the first answer deals with opening and with
// what needs no disc, and the second takes the rest along with the disc's layout. The open flag
// and the time format last from one command to the next. The format decides how positions are
// packed and how a start of play is read, while lengths are packed as MSF in either format.
// Refusals come back as an error code with value 0.
std::uint32_t errorOf(OpenRefusal refusal) {
  switch (refusal) {
    case OpenRefusal::NoSuchDrive:
      return MCIERR_INVALID_DEVICE_NAME;
    case OpenRefusal::HeldByAnotherProgram:
      return MCIERR_MUST_USE_SHAREABLE;
  }
  return MCIERR_HARDWARE;
}

}  // namespace

Reply MciDriver::send(const Command& command) {
  // Logged before it is answered, so refused commands are in the log too.
  if (log_) log_->add(command);
  return answer(command);
}

Reply MciDriver::answer(const Command& command) {
  if (command.op == Op::Open) {
    // Opening twice succeeds without asking the drive again.
    if (open_) return {};
    if (auto refusal = drive_->open()) return {errorOf(*refusal), 0};
    open_ = true;
    return {};
  }
  if (!open_) return {MCIERR_INVALID_DEVICE_ID, 0};

  switch (command.op) {
    case Op::Close:
      drive_->close();
      open_ = false;
      return {};
    case Op::GetDevCapsCanEject:
      return {0, drive_->canEject() ? 1u : 0u};
    case Op::SetTimeFormat:
      // Checked before it is stored, so timeFormat_ only ever holds one of these two, and code
      // that finds it is not TMSF may take it as MSF.
      if (command.param != MCI_FORMAT_TMSF && command.param != MCI_FORMAT_MSF) {
        return {MCIERR_OUTOFRANGE, 0};
      }
      timeFormat_ = int(command.param);
      return {};
    case Op::StatusMode:
      return {0, mciModeOf(drive_->mode())};
    case Op::SetDoorOpen:
      if (!drive_->canEject()) return {MCIERR_UNSUPPORTED_FUNCTION, 0};
      drive_->eject();
      return {};
    default:
      break;
  }
  // Everything else needs a disc.
  const DiscLayout* disc = drive_->disc();
  if (!disc) return {MCIERR_DEVICE_NOT_READY, 0};
  return answer(command, *disc);
}

Reply MciDriver::answer(const Command& command, const DiscLayout& disc) {
  switch (command.op) {
    case Op::StatusNumberOfTracks:
      return {0, std::uint32_t(disc.trackCount())};
    case Op::StatusLength:
      return {0, msfOfSectors(disc.discLength())};
    case Op::StatusTrackLength:
      // The cast brings a negative track back from its unsigned trip: -1 arrives as 4294967295,
      // becomes -1 again and falls below a first track of 1.
      if (int(command.param) < disc.firstTrack() || int(command.param) > disc.lastTrack()) {
        return {MCIERR_OUTOFRANGE, 0};
      }
      return {0, msfOfSectors(disc.trackLength(int(command.param)))};
    case Op::StatusPosition: {
      const long sector = drive_->positionInSectors();
      return {0, timeFormat_ == MCI_FORMAT_TMSF ? packTmsf(disc.trackTimeAt(sector))
                                                : msfOfSectors(sector)};
    }
    case Op::Play:
      if (!disc.hasAudio()) return {MCIERR_HARDWARE, 0};
      if (!command.hasFrom) {
        drive_->play();
      } else if (timeFormat_ == MCI_FORMAT_TMSF) {
        drive_->playFrom(disc.sectorAt(unpackTmsf(command.param)));
      } else {
        drive_->playFrom(sectorsOfMsf(command.param));
      }
      return {};
    case Op::Stop:
      drive_->stop();
      return {};
    case Op::Pause:
      drive_->pause();
      return {};
    case Op::Resume:
      // The refusal has to be reported, because MediaPlayer::pause answers it by sending a play
      // instead.
      return drive_->resume() ? Reply{} : Reply{MCIERR_HARDWARE, 0};
    default:
      return {MCIERR_UNSUPPORTED_FUNCTION, 0};
  }
}

}  // namespace tuvo::audio
