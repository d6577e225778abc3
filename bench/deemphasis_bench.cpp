// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What undoing pre-emphasis costs: the filter over one second of music-like stereo samples (a
// chord with noise, in the chunks play reads), beside copying the same second, the least play
// does with every sample. Compare its time per second of audio with the player's own CPU per
// second of audio (scripts/bench-drive prints it for a track played from an image).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <vector>

#include "audio/sound/DeEmphasis.h"

namespace {

constexpr std::size_t kSampleFramesPerSecond = 44100;
constexpr std::size_t kChunkSampleFrames = 25 * 588;  // a read of play's

std::vector<std::int16_t> oneSecond() {
  std::vector<std::int16_t> samples(2 * kSampleFramesPerSecond);
  std::mt19937 noise(7);
  std::uniform_int_distribution<int> hiss(-300, 300);
  for (std::size_t i = 0; i < kSampleFramesPerSecond; ++i) {
    double t = double(i) / double(kSampleFramesPerSecond), value = 0;
    for (double hertz : {220.0, 277.2, 329.6, 3520.0})
      value += 5000 * std::sin(2 * std::numbers::pi * hertz * t);
    samples[2 * i] = std::int16_t(value + hiss(noise));
    samples[2 * i + 1] = std::int16_t(value * 0.8 + hiss(noise));
  }
  return samples;
}

void DeEmphasisOfOneSecond(benchmark::State& state) {
  const std::vector<std::int16_t> source = oneSecond();
  std::vector<std::int16_t> samples = source;
  tuvo::audio::DeEmphasis filter;
  for (auto _ : state) {
    std::memcpy(samples.data(), source.data(), source.size() * sizeof(std::int16_t));
    for (std::size_t at = 0; at < kSampleFramesPerSecond; at += kChunkSampleFrames) {
      filter.apply(samples.data() + 2 * at,
                   std::min(kChunkSampleFrames, kSampleFramesPerSecond - at));
    }
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(DeEmphasisOfOneSecond)->Unit(benchmark::kMicrosecond);

void CopyOfOneSecond(benchmark::State& state) {
  const std::vector<std::int16_t> source = oneSecond();
  std::vector<std::int16_t> samples = source;
  for (auto _ : state) {
    std::memcpy(samples.data(), source.data(), source.size() * sizeof(std::int16_t));
    benchmark::DoNotOptimize(samples.data());
  }
}
BENCHMARK(CopyOfOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
