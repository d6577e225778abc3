// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sinks' counts of what was heard, which the position and pause rest on: the silent sink
// that keeps time while no server answers, and the WAV sink of the tests.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "audio/sound/AudioSink.h"
#include "audio/sound/SilentSink.h"
#include "support/TempFolder.h"

namespace tuvo::audio {
namespace {

using namespace std::chrono_literals;
using testing::readFile;
using testing::TempFolder;
using Clock = std::chrono::steady_clock;

// Sample frames that tell their own index: left the low 16 bits, right the bits above.
std::vector<std::int16_t> countingSampleFrames(std::size_t count) {
  std::vector<std::int16_t> sampleFrames(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    sampleFrames[2 * i] = std::int16_t(std::uint16_t(i & 0xFFFF));
    sampleFrames[2 * i + 1] = std::int16_t(std::uint16_t(0x4000 | (i >> 16)));
  }
  return sampleFrames;
}

std::int64_t sampleFramesIn(Clock::duration time) {
  return std::int64_t(std::chrono::duration<double>(time).count() * kSampleRate);
}

TEST(Sinks, TheSilentSinkHearsInRealTimeTakesLittleAheadAndADiscardCountsExactly) {
  SilentSink sink;
  std::vector<std::int16_t> second = countingSampleFrames(kSampleRate);
  // It takes only a little ahead of its clock, as a device's buffer would.
  EXPECT_EQ(std::int64_t(sink.room()), SilentSink::kAheadSampleFrames);
  const auto started = Clock::now();
  sink.write(second.data(), kSampleRate);  // more than room: time passes for all of it
  EXPECT_EQ(sink.room(), 0u);
  ASSERT_TRUE(sink.nextLook());
  EXPECT_TRUE(sink.sounding());
  std::this_thread::sleep_for(300ms);
  const std::int64_t heard = sink.discard();
  const std::int64_t elapsed = sampleFramesIn(Clock::now() - started);
  EXPECT_GT(heard, sampleFramesIn(250ms));
  EXPECT_LE(heard, elapsed);
  EXPECT_EQ(sink.heardSampleFrames(), 0);  // nothing of it spills into the next run
  EXPECT_EQ(sink.discard(), 0);
}

TEST(Sinks, TheSilentSinksClockWaitsWhilePlayHasNothingForIt) {
  SilentSink sink;
  std::vector<std::int16_t> sampleFrames = countingSampleFrames(kSampleRate / 10);
  sink.write(sampleFrames.data(), sampleFrames.size() / 2);
  std::this_thread::sleep_for(300ms);  // played all of it, then starved
  EXPECT_EQ(sink.heardSampleFrames(), kSampleRate / 10);
  EXPECT_FALSE(sink.sounding());
  // What comes after a stall is heard from when it comes, not at once.
  const auto resumed = Clock::now();
  sink.write(sampleFrames.data(), sampleFrames.size() / 2);
  EXPECT_LE(sink.heardSampleFrames(),
            kSampleRate / 10 + sampleFramesIn(Clock::now() - resumed) + 1);
  // And what it took and has not played is given back, in order, for a server to play.
  std::this_thread::sleep_for(20ms);
  SilentSink::Rest rest = sink.takeBackUnheard();
  EXPECT_GT(rest.heard, kSampleRate / 10);
  ASSERT_EQ(std::int64_t(rest.unheard.size() / 2), 2 * kSampleRate / 10 - rest.heard);
  const std::size_t firstUnheard = std::size_t(rest.heard - kSampleRate / 10);
  EXPECT_EQ(rest.unheard[0], sampleFrames[2 * firstUnheard]);
  EXPECT_EQ(sink.takenSampleFrames(), 0);
}

TEST(Sinks, TheWavSinkHearsWhatItWritesAndADiscardStartsAfresh) {
  TempFolder folder;
  auto sink = makeWavFileSink(folder.file("out.wav"));
  std::vector<std::int16_t> sampleFrames = countingSampleFrames(1000);
  ASSERT_GE(sink->room(), 600u);
  sink->write(sampleFrames.data(), 600);
  EXPECT_EQ(sink->heardSampleFrames(), 600);
  EXPECT_EQ(sink->discard(), 600);
  sink->write(sampleFrames.data() + 1200, 400);
  EXPECT_EQ(sink->heardSampleFrames(), 400);
  sink.reset();
  EXPECT_EQ(readFile(folder.file("out.wav")).size(), 44u + 1000 * 4);
}

}  // namespace
}  // namespace tuvo::audio
