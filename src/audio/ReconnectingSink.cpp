// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Play that keeps real time while the sound server is missing, and sounds again once it answers.
#include "audio/ReconnectingSink.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tuvo::audio {
namespace {
// Silence is written a little at a time, so a server that comes back is heard soon.
constexpr std::size_t kSilentPieceFrames = kSampleRate / 4;
}  // namespace

ReconnectingSink::ReconnectingSink(Connect connect, std::chrono::milliseconds retryEvery)
    : connect_(std::move(connect)), retryEvery_(retryEvery) {
  std::string whyNot;
  lastTry_ = std::chrono::steady_clock::now();
  if (auto server = connect_(whyNot)) {
    sink_ = std::move(server);
    onServer_ = true;
    return;
  }
  std::fprintf(stderr, "tuvo32: no sound server answers (%s); playing silently\n", whyNot.c_str());
  sink_ = makeSilentSink();
}

std::shared_ptr<AudioSink> ReconnectingSink::current() {
  std::lock_guard<std::mutex> lock(mutex_);
  return sink_;
}

bool ReconnectingSink::onServer() {
  std::lock_guard<std::mutex> lock(mutex_);
  return onServer_;
}

std::size_t ReconnectingSink::write(const std::int16_t* frames, std::size_t count,
                                    const std::atomic<bool>& abort) {
  std::size_t taken = 0;
  while (taken < count && !abort) {
    if (!onServer()) tryServer();
    std::shared_ptr<AudioSink> sink = current();
    bool silent = !onServer();
    std::size_t piece = silent ? std::min(count - taken, kSilentPieceFrames) : count - taken;
    std::size_t took = sink->write(frames + 2 * taken, piece, abort);
    taken += took;
    if (took < piece && !abort && sink->failed()) fallBackToSilence(abort);
  }
  return taken;
}

void ReconnectingSink::fallBackToSilence(const std::atomic<bool>& abort) {
  std::shared_ptr<AudioSink> silent;
  std::int64_t lost = 0;
  std::vector<std::int16_t> unsent;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!onServer_) return;
    // What the server had played before it went stays played. What it held unplayed is gone
    // with it, but its time still passes, in silence, before the rest follows. What never
    // reached it is played after that, where the sound goes next.
    unsent = sink_->takeBackUnsent();
    std::int64_t heard = sink_->heardFrames();
    lost = std::max<std::int64_t>(0, sink_->takenFrames() - heard);
    heardBefore_ += heard;
    silent = makeSilentSink();
    sink_ = silent;
    onServer_ = false;
    lastTry_ = std::chrono::steady_clock::now();
  }
  std::fprintf(stderr, "tuvo32: the sound server went away; playing silently until it is back\n");
  std::vector<std::int16_t> nothing(kSilentPieceFrames * 2, 0);
  while (lost > 0 && !abort) {
    std::size_t piece = std::size_t(std::min<std::int64_t>(lost, kSilentPieceFrames));
    std::size_t took = silent->write(nothing.data(), piece, abort);
    if (took == 0) break;
    lost -= std::int64_t(took);
  }
  write(unsent.data(), unsent.size() / 2, abort);
}

void ReconnectingSink::tryServer() {
  auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (now - lastTry_ < retryEvery_) return;
    lastTry_ = now;
  }
  std::string whyNot;
  std::unique_ptr<AudioSink> server = connect_(whyNot);
  if (!server) return;
  std::lock_guard<std::mutex> lock(mutex_);
  heardBefore_ += sink_->discard();
  sink_ = std::move(server);
  onServer_ = true;
  std::fprintf(stderr, "tuvo32: a sound server answers again; the sound is back\n");
}

std::int64_t ReconnectingSink::discard() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::int64_t heard = heardBefore_ + sink_->discard();
  heardBefore_ = 0;
  return heard;
}

void ReconnectingSink::finish() {
  current()->finish();
}

std::int64_t ReconnectingSink::heardFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return heardBefore_ + sink_->heardFrames();
}

std::int64_t ReconnectingSink::takenFrames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return heardBefore_ + sink_->takenFrames();
}

std::unique_ptr<AudioSink> makeDefaultSink() {
  return std::make_unique<ReconnectingSink>(makePulseSink);
}

}  // namespace tuvo::audio
