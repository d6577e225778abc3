// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The device operations the player calls, with the original device's semantics and errors.
#include "audio/device/MediaPlayer.h"

#include <utility>

#include "platform/text/Cp932.h"

namespace tuvo::audio {

// Keeps what surrounds the driver's commands: the lock on the drive, whether the device is open
// and can eject, and a start of play waiting to be used. Opening takes the lock first, then opens
// the driver, then asks for the eject capability and sets the time format; a failure is thrown
// with the text chosen here. Later status calls pass on only the reply's value, so a refused
// command reads as 0, such as no tracks when no disc is in.
std::string deviceErrorText(std::uint32_t code) {
  switch (code) {
    case MCIERR_INVALID_DEVICE_NAME:
      return SJIS("指定したデバイスは開かれていないか、認識されません。");
    case MCIERR_MUST_USE_SHAREABLE:
      return SJIS("デバイスは他のアプリケーションが使用中です。");
    case MCIERR_DEVICE_NOT_READY:
      return SJIS("デバイスの準備ができていません。");
    default:
      return SJIS("ドライバでエラーが発生しました。");
  }
}

MediaPlayer::MediaPlayer(std::shared_ptr<Drive> drive, std::shared_ptr<CommandLog> log)
    : driver_(std::move(drive), std::move(log)) {}

MediaPlayer::~MediaPlayer() {
  if (open_) driver_.send({Op::Close});
}

void MediaPlayer::requireOpen() const {
  if (!open_) throw DeviceError(SJIS("MCI ﾃﾞﾊﾞｲｽがありません"));
}

Reply MediaPlayer::send(Op op, std::uint32_t param, bool hasFrom) {
  return driver_.send(Command{op, param, hasFrom});
}

void MediaPlayer::open() {
  // Opening again goes through close, which gives up the lock and forgets a waiting start before
  // both are set up anew.
  if (open_) close();
  // Opened exclusively: another program that holds the drive makes the open fail.
  if (!lock_.acquire(driver_.deviceId())) {
    throw OpenFailed(MCIERR_MUST_USE_SHAREABLE, deviceErrorText(MCIERR_MUST_USE_SHAREABLE),
                     driver_.deviceId() + ": in use by another program");
  }
  Reply reply = send(Op::Open);
  if (reply.error != 0) {
    // Without this the player would go on holding the lock for a drive it failed to open.
    lock_.release();
    throw OpenFailed(reply.error, deviceErrorText(reply.error), driver_.drive().openProblem());
  }
  open_ = true;
  canEject_ = send(Op::GetDevCapsCanEject).value != 0;
  // The driver starts out in MSF; a start packed as track and time would be misread until this is
  // sent.
  send(Op::SetTimeFormat, MCI_FORMAT_TMSF);
}

void MediaPlayer::close() {
  if (!open_) return;
  send(Op::Close);
  open_ = false;
  // A start chosen before closing must not take effect after the next open.
  playFrom_.reset();
  lock_.release();
}

void MediaPlayer::setTimeFormat(int format) {
  if (open_) send(Op::SetTimeFormat, std::uint32_t(format));
}

int MediaPlayer::statusNumberOfTracks() {
  requireOpen();
  return int(send(Op::StatusNumberOfTracks).value);
}

std::uint32_t MediaPlayer::statusLength() {
  requireOpen();
  return send(Op::StatusLength).value;
}

std::uint32_t MediaPlayer::statusTrackLength(int track) {
  requireOpen();
  return send(Op::StatusTrackLength, std::uint32_t(track)).value;
}

int MediaPlayer::statusMode() {
  if (!open_) return MCI_MODE_NOT_READY;
  return int(send(Op::StatusMode).value);
}

std::uint32_t MediaPlayer::statusPosition() {
  if (!open_) return 0;
  return send(Op::StatusPosition).value;
}

void MediaPlayer::setPlayFrom(std::uint32_t position) {
  playFrom_ = position;
}

void MediaPlayer::play() {
  requireOpen();
  // Takes the start and clears it in one step, so it serves a single play, even a refused one.
  // Being optional, it keeps position 0 apart from no start.
  std::optional<std::uint32_t> from = std::exchange(playFrom_, std::nullopt);
  send(Op::Play, from.value_or(0), from.has_value());
}

void MediaPlayer::stop() {
  requireOpen();
  send(Op::Stop);
}

void MediaPlayer::pause() {
  requireOpen();
  int mode = statusMode();
  if (mode == MCI_MODE_PLAY) {
    send(Op::Pause);
  } else if (mode == MCI_MODE_PAUSE) {
    // When the pause cannot be resumed, play is sent afresh, from a waiting start if there is one.
    // In modes other than play and pause nothing is sent.
    if (send(Op::Resume).error != 0) play();
  }
}

void MediaPlayer::eject() {
  requireOpen();
  if (canEject_) send(Op::SetDoorOpen);
}

}  // namespace tuvo::audio
