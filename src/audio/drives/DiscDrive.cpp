// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The device commands every drive shares: mode, position, play, stop, pause, over a playback
// engine.
#include "audio/drives/DiscDrive.h"

namespace tuvo::audio {

// Empty unless media() reports a disc and layout() also yields one, since the layout can be null
// even then. Only the layout is filled in here; the other four fields stay empty.
std::optional<DiscSnapshot> DiscDrive::snapshot() {
  if (media() != Media::Disc) return std::nullopt;
  const DiscLayout* disc = layout();
  if (!disc) return std::nullopt;
  return DiscSnapshot{*disc, {}, {}, {}, {}};
}

DiscDrive::DiscDrive(std::unique_ptr<PlaybackEngine> engine) : engine_(std::move(engine)) {}

// The medium is checked before the engine, so a drive whose disc has gone reports open or not
// ready even while the engine still runs. An empty drive reports the same mode as an open tray.
std::uint32_t DiscDrive::mode() {
  switch (media()) {
    case Media::Empty:
    case Media::TrayOpen:
      return MCI_MODE_OPEN;
    case Media::NotReady:
      return MCI_MODE_NOT_READY;
    case Media::Disc:
      break;
  }
  if (!engine_->running()) return MCI_MODE_STOP;
  return engine_->paused() ? MCI_MODE_PAUSE : MCI_MODE_PLAY;
}

// The order matters: after Stop both stoppedAt_ and engineHoldsPosition_ are set, and the saved
// frame must win over the engine's. With neither set, the position is the first track's start.
long DiscDrive::position(const DiscLayout& disc) {
  if (stoppedAt_) return *stoppedAt_;
  if (engineHoldsPosition_) return engine_->position();
  return disc.start(disc.firstTrack());
}

// stoppedAt_ is cleared because position() would otherwise go on answering with the old stop.
void DiscDrive::playFrom(const DiscLayout& disc, long frame) {
  stoppedAt_.reset();
  engineHoldsPosition_ = true;
  engine_->play(disc, disc.nextAudioFrame(frame));
}

void DiscDrive::resetPosition() {
  stoppedAt_.reset();
  engineHoldsPosition_ = false;
}

Reply DiscDrive::send(const Command& command) {
  if (command.op == Op::Open) {
    // A repeated Open succeeds without reaching openDevice() again; after a failed one open_ stays
    // false, so the next Open tries afresh.
    if (open_) return {};
    std::uint32_t error = openDevice();
    open_ = error == 0;
    return {error, 0};
  }
  if (!open_) return {MCIERR_INVALID_DEVICE_ID, 0};

  // These commands are answered before the disc check below, so they work with an empty drive or
  // an open tray.
  switch (command.op) {
    case Op::Close:
      closeDevice();
      open_ = false;
      return {};
    case Op::GetDevCapsCanEject:
      return {0, canEject() ? 1u : 0u};
    case Op::SetTimeFormat:
      if (command.param != MCI_FORMAT_TMSF && command.param != MCI_FORMAT_MSF) {
        return {MCIERR_OUTOFRANGE, 0};
      }
      timeFormat_ = int(command.param);
      return {};
    case Op::StatusMode:
      return {0, mode()};
    case Op::SetDoorOpen:
      if (!canEject()) return {MCIERR_UNSUPPORTED_FUNCTION, 0};
      engine_->stop();
      openTray();
      resetPosition();
      return {};
    default:
      break;
  }

  // Everything else needs a disc. A disc that went stops whatever played it.
  if (media() != Media::Disc || !layout()) {
    if (engine_->running()) engine_->stop();
    resetPosition();
    return {MCIERR_DEVICE_NOT_READY, 0};
  }
  const DiscLayout& disc = *layout();
  switch (command.op) {
    case Op::StatusNumberOfTracks:
      return {0, std::uint32_t(disc.trackCount())};
    case Op::StatusLength:
      return {0, msfOfFrames(disc.discLength())};
    case Op::StatusTrackLength:
      if (int(command.param) < disc.firstTrack() || int(command.param) > disc.lastTrack()) {
        return {MCIERR_OUTOFRANGE, 0};
      }
      return {0, msfOfFrames(disc.trackLength(int(command.param)))};
    case Op::StatusPosition: {
      long frame = position(disc);
      return {0, timeFormat_ == MCI_FORMAT_TMSF ? packTmsf(disc.trackTimeAt(frame))
                                                : msfOfFrames(frame)};
    }
    case Op::Play: {
      if (!disc.hasAudio()) return {MCIERR_HARDWARE, 0};
      // Without a start, a paused drive goes on exactly where it stopped, a playing one plays on.
      if (!command.hasFrom && engine_->running()) {
        if (engine_->paused()) engine_->resume();
        return {};
      }
      // Read before playFrom() clears stoppedAt_: a Play without a start after Stop picks up at
      // the frame saved there.
      long from = position(disc);
      if (command.hasFrom) {
        Msf msf = unpackMsf(command.param);
        // A minute is 60 * 75 = 4500 frames, so an MSF start of 2:10:30 gives 9000 + 750 + 30 =
        // frame 9780.
        from = timeFormat_ == MCI_FORMAT_TMSF
                   ? disc.frameAt(trackTimeOfTmsf(command.param))
                   : long(msf.minutes) * 4500 + long(msf.seconds) * 75 + msf.frames;
      }
      playFrom(disc, from);
      return {};
    }
    case Op::Stop:
      if (engine_->running()) {
        // Saved before the engine stops. A second Stop finds nothing running and keeps this frame.
        stoppedAt_ = engine_->position();
        engine_->stop();
      }
      return {};
    case Op::Pause:
      if (engine_->running() && !engine_->paused()) engine_->pause();
      return {};
    case Op::Resume:
      // Unlike Pause, which succeeds without effect when nothing is playing, Resume is an error
      // unless play is paused.
      if (!engine_->running() || !engine_->paused()) return {MCIERR_HARDWARE, 0};
      engine_->resume();
      return {};
    default:
      return {MCIERR_UNSUPPORTED_FUNCTION, 0};
  }
}

}  // namespace tuvo::audio
