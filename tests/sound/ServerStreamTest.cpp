// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sink that plays to the sound server, driven by the test as the playback thread drives it,
// with samples that tell their place: what the server's pipe sink hands on is every one of them,
// in order, whatever pauses the samples come with.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound/AudioSink.h"
#include "audio/sound/PlaybackLoop.h"
#include "sound/AnsweringServer.h"
#include "sound/PipeReader.h"
#include "support/RequiredServer.h"

namespace tuvo::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Sample frames first..first+count that tell their place, as the address disc's do.
std::vector<std::int16_t> addressSampleFrames(long first, long count) {
  const std::string bytes = addressBytes(first, count);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(samples.data()));
  return samples;
}

class ServerStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* pipe = std::getenv("TUVO_TEST_PIPE");
    TUVO_REQUIRE_SERVER(pipe, "no test sound server");
    ASSERT_TRUE(aTestServerAnswers());
    reader = std::make_unique<PipeReader>(pipe);
    ASSERT_TRUE(reader->ok());
    sink = audio::makeSoundServerSink();
    sink->attach(loop);
    ASSERT_TRUE(runUntil([&] { return sink->room() > 0 && sink->onServer(); }, 5s))
        << "the server took no stream";
    reader->drain();
  }
  bool runUntil(const std::function<bool()>& done, Clock::duration within) {
    return loop.runUntil(done, Clock::now() + within);
  }
  // Writes sample frames first.. up to `until` as the sink makes room for them, as the playback
  // thread does; returns where it got to.
  long writeUpTo(long first, long until) {
    while (first < until) {
      runUntil([&] { return sink->room() > 0; }, 3s);
      const long count = std::min<long>(long(sink->room()), until - first);
      if (count <= 0) break;
      const std::vector<std::int16_t> sampleFrames = addressSampleFrames(first, count);
      sink->write(sampleFrames.data(), std::size_t(count));
      first += count;
    }
    return first;
  }

  audio::PlaybackLoop loop;
  std::unique_ptr<audio::AudioSink> sink;
  std::unique_ptr<PipeReader> reader;
};

// The samples stop coming for a while (a drive that takes its time), with less than one of the
// server's cycles queued and with more: the server runs dry, says so, and what follows goes on
// from the next sample. PipeWire's runs dry with part of a cycle still queued, and that part
// must be heard, not written over. Once more after the sink was told that nothing more would
// come and then more came: a server still draining reads on past the end, and what follows
// must not be skipped either.
TEST_F(ServerStreamTest, AStreamThatRunsDryLosesNoneOfWhatItHad) {
  constexpr long kTotal = 44100;
  struct Case {
    long finishedAt;  // where the sink is told nothing more comes, and more then does; or -1
    long heldUpAfter;
  };
  for (const Case& hold : {Case{-1, 600}, Case{-1, 1500}, Case{-1, 5000}, Case{20000, 30000}}) {
    SCOPED_TRACE("finished at " + std::to_string(hold.finishedAt) + ", held up after " +
                 std::to_string(hold.heldUpAfter) + " frames");
    sink->discard();
    reader->drain();
    // What the server hands on, read until the last sample frame has come (at most four seconds).
    auto collected = std::async(std::launch::async, [&] {
      std::string bytes, sound;
      const auto until = std::chrono::steady_clock::now() + 4s;
      while (lastSampleFrameIn(sound) != kTotal - 1 && std::chrono::steady_clock::now() < until) {
        bytes += reader->readFor(50ms);
        sound = withoutSilence(bytes);
      }
      return sound;
    });
    long written = 0;
    if (hold.finishedAt >= 0) {
      written = writeUpTo(0, hold.finishedAt);
      sink->finish();
    }
    written = writeUpTo(written, hold.heldUpAfter);
    ASSERT_EQ(written, hold.heldUpAfter);
    // The server plays what it has and runs dry (less than it waits for before it starts is
    // never played on its own).
    runUntil([&] { return sink->heardSampleFrames() >= written; }, 1s);
    runUntil([] { return false; }, 300ms);
    written = writeUpTo(written, kTotal);
    ASSERT_EQ(written, kTotal);
    sink->finish();
    // The loop runs on while the pipe is read, as the playback thread's always does.
    while (collected.wait_for(0s) != std::future_status::ready)
      runUntil([] { return false; }, 50ms);
    const std::string heard = collected.get();
    const std::string all = addressBytes(0, kTotal);
    const std::size_t from = heard.find(all.substr(0, 4 * 16));
    ASSERT_NE(from, std::string::npos)
        << "the first samples were not heard; the first heard: "
        << lastSampleFrameIn(heard.substr(0, 4)) << ", " << heard.size() / 4 << " frames";
    EXPECT_TRUE(heard.compare(from, all.size(), all) == 0)
        << "heard up to frame " << lastSampleFrameIn(heard) << ", " << (heard.size() - from) / 4
        << " frames from the first";
  }
}

}  // namespace
}  // namespace tuvo::testing
