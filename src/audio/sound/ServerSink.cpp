// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Play that keeps real time while the sound server is missing or silent, and sounds again once
// one answers.
#include "audio/sound/ServerSink.h"

#include <algorithm>

#include "audio/sound/PulseLibrary.h"
#include "platform/diagnostics/Diagnostics.h"

namespace tuvo::audio {

ServerSink::ServerSink(diagnostics::Reporter& reporter, std::chrono::milliseconds retryEvery,
                       std::chrono::milliseconds deadline)
    : reporter_(reporter), retryEvery_(retryEvery), deadline_(deadline) {}

void ServerSink::attach(PlaybackLoop& loop) {
  playbackSide_.plays();
  loop_ = &loop;
}

void ServerSink::firstLookForServer() {
  playbackSide_.plays();
  // The server is looked for when play first asks for it: a deck that is only open holds no
  // connection, and has not loaded the server's client library.
  if (!decided_ && !attempt_ && loop_) attempt_ = std::make_unique<PulseSink>(*loop_, deadline_);
}

AudioSink& ServerSink::current() {
  playbackSide_.plays();
  if (server_) return *server_;
  return silent_;
}

bool ServerSink::onServer() {
  playbackSide_.plays();
  follow();
  return server_ != nullptr;
}

void ServerSink::follow() {
  playbackSide_.plays();
  if (!loop_) return;
  if (attempt_) {
    switch (attempt_->state()) {
      case PulseSink::State::Connecting:
        break;
      case PulseSink::State::Ready:
        takeUpServer();
        break;
      case PulseSink::State::Failed:
        if (!decided_) {
          reporter_.warn(
              "", "no sound server answers (" + attempt_->failure().what + "); playing silently");
          saidSilent_ = true;
        }
        decided_ = true;
        attempt_.reset();
        nextTry_ = Clock::now() + retryEvery_;
        break;
    }
  }
  if (server_ && server_->state() == PulseSink::State::Failed) fallBackToSilence();
  // While play goes on silently, a server is looked for again now and then; while nothing
  // plays, not at all, so an idle deck with no server sleeps.
  if (!server_ && !attempt_ && silent_.takenSampleFrames() > 0 && Clock::now() >= nextTry_) {
    attempt_ = std::make_unique<PulseSink>(*loop_, deadline_);
  }
}

void ServerSink::takeUpServer() {
  playbackSide_.plays();
  // What the silent stand-in took and has not yet "played" is played by the server instead.
  SilentSink::Rest rest = silent_.takeBackUnheard();
  heardBefore_ += rest.heard;
  carried_.insert(carried_.end(), rest.unheard.begin(), rest.unheard.end());
  server_ = std::move(attempt_);
  decided_ = true;
  if (saidSilent_) {
    reporter_.note("", "a sound server answers again; the sound is back");
    saidSilent_ = false;
  }
  passOnCarried();
}

void ServerSink::fallBackToSilence() {
  playbackSide_.plays();
  // What the server had played before it went stays played. What it held unplayed is gone with
  // it, but its time still passes, in silence, before the rest follows.
  const std::int64_t heard = server_->heardSampleFrames();
  const std::int64_t lost = std::max<std::int64_t>(0, server_->takenSampleFrames() - heard);
  if (!saidSilent_) {
    reporter_.warn("", "the sound server went away (" + server_->failure().what +
                           "); playing silently until it is back");
    saidSilent_ = true;
  }
  server_.reset();
  heardBefore_ += heard;
  silent_.discard();
  const std::vector<std::int16_t> nothing(std::size_t(2 * lost), 0);
  if (lost > 0) silent_.write(nothing.data(), std::size_t(lost));
  nextTry_ = Clock::now() + retryEvery_;
  passOnCarried();
}

bool ServerSink::passOnCarried() {
  playbackSide_.plays();
  if (carried_.empty()) return true;
  while (carriedFrom_ < carried_.size()) {
    const std::size_t left = (carried_.size() - carriedFrom_) / 2;
    const std::size_t now = server_ ? std::min(left, server_->room()) : left;
    if (now == 0) return false;
    current().write(carried_.data() + carriedFrom_, now);
    carriedFrom_ += 2 * now;
  }
  carried_.clear();
  carriedFrom_ = 0;
  if (finishing_) current().finish();
  return true;
}

std::size_t ServerSink::room() {
  playbackSide_.plays();
  firstLookForServer();
  follow();
  // Play waits for the server's first answer, so a server that is there is heard from the
  // first sample frame on.
  if (!decided_ || !passOnCarried()) return 0;
  return current().room();
}

void ServerSink::write(const std::int16_t* sampleFrames, std::size_t count) {
  playbackSide_.plays();
  firstLookForServer();
  follow();
  // A run begins without a server: one is looked for at once.
  if (!server_ && !attempt_ && silent_.takenSampleFrames() == 0) nextTry_ = {};
  current().write(sampleFrames, count);
  follow();
}

std::int64_t ServerSink::discard() {
  playbackSide_.plays();
  follow();
  const std::int64_t heard = heardBefore_ + current().discard();
  heardBefore_ = 0;
  carried_.clear();
  carriedFrom_ = 0;
  finishing_ = false;
  return heard;
}

void ServerSink::finish() {
  playbackSide_.plays();
  finishing_ = true;
  if (carriedFrom_ == carried_.size()) current().finish();
}

std::int64_t ServerSink::heardSampleFrames() {
  playbackSide_.plays();
  follow();
  return heardBefore_ + current().heardSampleFrames();
}

std::int64_t ServerSink::takenSampleFrames() {
  playbackSide_.plays();
  return heardBefore_ + current().takenSampleFrames() +
         std::int64_t((carried_.size() - carriedFrom_) / 2);
}

bool ServerSink::sounding() {
  playbackSide_.plays();
  return current().sounding();
}

std::optional<AudioSink::Clock::time_point> ServerSink::nextLook() {
  playbackSide_.plays();
  std::optional<Clock::time_point> next = current().nextLook();
  auto atOrBefore = [&](std::optional<Clock::time_point> when) {
    if (when) next = next ? std::min(*next, *when) : *when;
  };
  if (attempt_) atOrBefore(attempt_->nextLook());
  if (!server_ && !attempt_ && silent_.takenSampleFrames() > 0) atOrBefore(nextTry_);
  return next;
}

std::string soundLibraryVersion() {
  const auto& library = pulseLibrary();
  if (!library) return "libpulse (" + library.problem().what + ")";
  return std::string("libpulse ") + library->pa_get_library_version();
}

std::unique_ptr<AudioSink> makeSoundServerSink(diagnostics::Reporter& reporter,
                                               std::chrono::milliseconds retryEvery) {
  return std::make_unique<ServerSink>(reporter, retryEvery);
}

}  // namespace tuvo::audio
