// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The silent sink, which keeps real time.
#include "audio/sound/SilentSink.h"

#include <algorithm>

namespace tuvo::audio {

std::int64_t SilentSink::heardAt(Clock::time_point now) const {
  playbackSide_.plays();
  return std::min(taken_, heardBase_ + std::max<std::int64_t>(0, sampleFramesIn(now - since_)));
}

AudioSink::Clock::time_point SilentSink::whenHeard(std::int64_t sampleFrames) const {
  playbackSide_.plays();
  return since_ + durationOfSampleFrames(sampleFrames - heardBase_) + std::chrono::microseconds(1);
}

std::size_t SilentSink::room() {
  playbackSide_.plays();
  return std::size_t(std::max<std::int64_t>(0, heardSampleFrames() + kAheadSampleFrames - taken_));
}

void SilentSink::write(const std::int16_t* sampleFrames, std::size_t count) {
  playbackSide_.plays();
  const auto now = Clock::now();
  const std::int64_t heard = heardAt(now);
  if (heard == taken_) {
    // It had played all it took (or nothing yet): the clock starts again from now.
    heardBase_ = heard;
    since_ = now;
  }
  // What has been heard is let go of; what is taken is kept until it has been.
  const auto played = std::size_t(
      std::clamp<std::int64_t>(heard - unheardFrom_, 0, std::int64_t(unheard_.size() / 2)));
  unheard_.erase(unheard_.begin(), unheard_.begin() + std::ptrdiff_t(2 * played));
  unheardFrom_ += std::int64_t(played);
  unheard_.insert(unheard_.end(), sampleFrames, sampleFrames + 2 * count);
  taken_ += std::int64_t(count);
}

std::int64_t SilentSink::discard() {
  playbackSide_.plays();
  const std::int64_t heard = heardSampleFrames();
  heardBase_ = taken_ = unheardFrom_ = 0;
  unheard_.clear();
  return heard;
}

SilentSink::Rest SilentSink::takeBackUnheard() {
  playbackSide_.plays();
  Rest rest;
  rest.heard = heardSampleFrames();
  const auto played = std::size_t(
      std::clamp<std::int64_t>(rest.heard - unheardFrom_, 0, std::int64_t(unheard_.size() / 2)));
  rest.unheard.assign(unheard_.begin() + std::ptrdiff_t(2 * played), unheard_.end());
  heardBase_ = taken_ = unheardFrom_ = 0;
  unheard_.clear();
  return rest;
}

std::optional<AudioSink::Clock::time_point> SilentSink::nextLook() {
  playbackSide_.plays();
  const std::int64_t heard = heardSampleFrames();
  if (heard >= taken_) return std::nullopt;
  // When half of what it holds ahead has been heard, or when all of it has.
  return whenHeard(std::max(heard + 1, taken_ - kAheadSampleFrames / 2));
}

std::unique_ptr<AudioSink> makeSilentSink() {
  return std::make_unique<SilentSink>();
}

}  // namespace tuvo::audio
