// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sinks' counts of what was heard, which the position and pause rest on, and the sound
// server's sink that keeps time while no server answers and takes one up when it comes.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "audio/AudioSink.h"
#include "audio/ReconnectingSink.h"
#include "support/TempFolder.h"

namespace tuvo::audio {
namespace {

using namespace std::chrono_literals;
using testing::readFile;
using testing::TempFolder;

// Frames that tell their own index: left the low 16 bits, right the bits above.
std::vector<std::int16_t> countingFrames(std::size_t count) {
  std::vector<std::int16_t> frames(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    frames[2 * i] = std::int16_t(std::uint16_t(i & 0xFFFF));
    frames[2 * i + 1] = std::int16_t(std::uint16_t(0x4000 | (i >> 16)));
  }
  return frames;
}

TEST(Sinks, ADiscardCountsThePieceUnderWayOnceAndOnlyInItsOwnRun) {
  auto sink = makeSilentSink();
  std::vector<std::int16_t> second(2 * kSampleRate, 0);
  std::atomic<bool> abort{false};
  std::size_t taken = 0;
  auto started = std::chrono::steady_clock::now();
  std::thread writer([&] { taken = sink->write(second.data(), kSampleRate, abort); });
  std::this_thread::sleep_for(300ms);
  abort = true;
  std::int64_t heard = sink->discard();
  auto discarded = std::chrono::steady_clock::now();
  writer.join();
  // The silent sink plays in real time: some of the second was heard, never more than the
  // time that passed (however slowly the machine ran).
  const auto elapsedFrames =
      std::int64_t(std::chrono::duration<double>(discarded - started).count() * kSampleRate);
  EXPECT_GT(heard, 0);
  EXPECT_LE(heard, std::min<std::int64_t>(elapsedFrames + kSampleRate / 20, kSampleRate));
  EXPECT_EQ(std::int64_t(taken), heard);  // the writer took what the discard counted
  EXPECT_EQ(sink->heardFrames(), 0);      // and nothing of it spills into the next run
  EXPECT_EQ(sink->discard(), 0);
}

TEST(Sinks, TheWavSinkHearsWhatItWritesAndADiscardStartsAfresh) {
  TempFolder folder;
  auto sink = makeWavFileSink(folder.file("out.wav"));
  std::vector<std::int16_t> frames = countingFrames(1000);
  std::atomic<bool> abort{false};
  EXPECT_EQ(sink->write(frames.data(), 600, abort), 600u);
  EXPECT_EQ(sink->heardFrames(), 600);
  EXPECT_EQ(sink->discard(), 600);
  EXPECT_EQ(sink->write(frames.data() + 1200, 400, abort), 400u);
  EXPECT_EQ(sink->heardFrames(), 400);
  sink.reset();
  EXPECT_EQ(readFile(folder.file("out.wav")).size(), 44u + 1000 * 4);
}

TEST(Sinks, WithoutAServerTimeGoesOnSilentlyAndAServerThatAppearsIsTakenUp) {
  TempFolder folder;
  const std::string wav = folder.file("server.wav");
  std::atomic<bool> serverUp{false};
  std::atomic<int> tries{0};
  ReconnectingSink sink(
      [&](std::string& whyNot) -> std::unique_ptr<AudioSink> {
        ++tries;
        if (!serverUp) {
          whyNot = "Connection refused";
          return nullptr;
        }
        return makeWavFileSink(wav);
      },
      100ms);
  EXPECT_FALSE(sink.onServer());
  const std::size_t count = kSampleRate * 3 / 2;
  std::vector<std::int16_t> frames = countingFrames(count);
  std::atomic<bool> abort{false};
  std::size_t taken = 0;
  using Clock = std::chrono::steady_clock;
  auto framesIn = [](Clock::duration time) {
    return std::int64_t(std::chrono::duration<double>(time).count() * kSampleRate);
  };
  auto started = Clock::now();
  std::thread writer([&] { taken = sink.write(frames.data(), count, abort); });
  std::this_thread::sleep_for(400ms);
  std::int64_t heardSilently = sink.heardFrames();
  auto up = Clock::now();
  serverUp = true;
  writer.join();
  auto joined = Clock::now();
  EXPECT_GT(heardSilently, 0);  // the silent time counts as heard
  EXPECT_LE(heardSilently, framesIn(up - started) + kSampleRate / 20);
  EXPECT_EQ(taken, count);
  EXPECT_TRUE(sink.onServer());
  EXPECT_EQ(sink.heardFrames(), std::int64_t(count));
  // The server got the frames from where time had got to, to the end, in order.
  std::string bytes = readFile(wav).substr(44);
  ASSERT_GE(bytes.size(), 4u);
  auto frameAt = [&](std::size_t i) {
    auto byte = [&](std::size_t at) { return std::size_t(std::uint8_t(bytes[4 * i + at])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16;
  };
  const std::size_t first = frameAt(0), received = bytes.size() / 4;
  EXPECT_EQ(first + received, count);
  EXPECT_EQ(frameAt(received - 1), count - 1);
  // The server took over where time had got to: after the silent time, before the writer ended.
  EXPECT_GE(std::int64_t(first), heardSilently);
  EXPECT_LE(std::int64_t(first), framesIn(joined - started) + kSampleRate / 20);
  // Once the server took over, the rest went to it at once, not at the pace of playing.
  EXPECT_LT(framesIn(joined - up), std::int64_t(count - first));
  EXPECT_GE(tries.load(), 2);
}

}  // namespace
}  // namespace tuvo::audio
