// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The position the panel shows, the slider takes and a mark stores is the sample the listener
// hears, and play keeps its time and its sound through a restart of the sound server. The disc's
// samples tell their own place on it, so what the server plays is known to the sample frame.
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "audio/drives/ImageDrive.h"
#include "sound/SoundFixture.h"

namespace tuvo::testing {
namespace {

using namespace std::chrono_literals;

constexpr long kTrackTwoSector = 3 * 75;  // track 1 lasts 3 s

// How far the sample at the pipe may be from the one reported: a sector (the position's step),
// the server's own small latency, and on PipeWire two of its graph's cycles of 1024 sample frames,
// which its pipe sink passes on in bursts.
long heardTolerance() {
  return audio::kSampleFramesPerSector + 44100 / 20 + (onPipeWire() ? 2 * 1024 : 0);
}

class HeardPositionTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    if (IsSkipped()) return;
    makeDisc(folder, "--seconds 3,30,3 --address");
    openPanel(folder.file("disc.cue"),
              audio::makeSoundServerSink(diagnostics::standardError(), 250ms));
  }

  // The position the player reports, as a sample frame of the disc (track 2 only).
  long reportedSampleFrame() {
    const audio::TrackTime at = deck->position();
    EXPECT_EQ(at.track, 2);
    return (kTrackTwoSector + at.wholeSeconds() * 75L + at.sectors) * audio::kSampleFramesPerSector;
  }

  // Reads what the server plays for a while: the sample frame of the disc it played last.
  long heardAfter(std::chrono::milliseconds after) {
    auto until = std::chrono::steady_clock::now() + after;
    std::string recent;
    while (std::chrono::steady_clock::now() < until) {
      std::string more = reader->available();
      if (!more.empty()) recent = more;
      std::this_thread::sleep_for(5ms);
    }
    std::string last = reader->available();
    return lastSampleFrameIn(last.size() >= 4 ? last : recent);
  }

  // Stores a mark for track 2, as the right button on Stop does, and gives its first sample frame
  // on the disc.
  long markedSampleFrame() {
    deck->storeMark();
    // "FFSSMM": the packed position's sectors, seconds and minutes.
    const std::string mark = deck->mark(2);
    EXPECT_EQ(mark.size(), 6u);
    if (mark.size() != 6) return -1;
    const long sectors = std::stol(mark.substr(0, 2), nullptr, 16);
    const long seconds = std::stol(mark.substr(2, 2), nullptr, 16);
    const long minutes = std::stol(mark.substr(4, 2), nullptr, 16);
    return (kTrackTwoSector + (minutes * 60 + seconds) * 75 + sectors) *
           audio::kSampleFramesPerSector;
  }

  // What the server played for a while, and the position asked at once after it.
  std::pair<long, long> heardAndReported(std::chrono::milliseconds after) {
    const long heard = heardAfter(after);
    return {heard, reportedSampleFrame()};
  }
};

TEST_F(HeardPositionTest, ThePositionIsTheSampleFrameBeingHeard) {
  playFrom(2, 0);
  // Whatever the moment, within a chunk of reading or at its edge: the reported sector is the
  // one being heard, give or take the server's own small latency.
  const long tolerance = heardTolerance();
  for (int probe = 0; probe < 10; ++probe) {
    // From the first half second of play on, before the server has settled its latency.
    auto [heard, reported] = heardAndReported(probe == 0 ? 500ms : 230ms);
    SCOPED_TRACE(probe);
    ASSERT_GE(heard, 0);
    EXPECT_LE(std::labs(heard - reported), tolerance)
        << "heard " << heard << ", reported " << reported;
  }
}

// Every mark, from the first half second after Play, a resume or a jump on, before the server
// has settled how long its sound takes, is the sample heard at the press, as later ones are.
TEST_F(HeardPositionTest, EveryMarkIsTheSampleHeardFromTheFirstHalfSecondOn) {
  const long tolerance = heardTolerance();
  const struct {
    const char* start;
    std::function<void()> act;
  } phases[] = {
      {"play", [&] { playFrom(2, 0); }},
      {"pause and resume",
       [&] {
         deck->pressPause();
         heardAfter(700ms);
         deck->pressPlay();
       }},
      {"a jump", [&] { deck->seekAsSliderEnd(5); }},
  };
  for (const auto& phase : phases) {
    phase.act();
    const auto began = std::chrono::steady_clock::now();
    for (int probe = 1; probe <= 16; ++probe) {
      SCOPED_TRACE(std::string(phase.start) + ", " + std::to_string(probe * 500) + " ms after");
      const auto due = began + probe * 500ms;
      const long heard =
          heardAfter(std::chrono::duration_cast<std::chrono::milliseconds>(due - began) -
                     std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - began));
      const long marked = markedSampleFrame();
      ASSERT_GE(heard, 0);
      EXPECT_LE(std::labs(heard - marked), tolerance) << "heard " << heard << ", marked " << marked;
    }
  }
}

TEST_F(HeardPositionTest, PlayKeepsTimeThroughAServerRestartAndTheSoundComesBack) {
  playFrom(2, 0);
  auto [heardBefore, reportedBefore] = heardAndReported(1500ms);
  ASSERT_GE(heardBefore, 0);
  auto outage = std::chrono::steady_clock::now();
  ASSERT_EQ(std::system("bash -c 'source " TUVO_SOURCE_DIR
                        "/scripts/sound-server.sh && restart_test_sound_server'"),
            0);
  auto serverBack = std::chrono::steady_clock::now();
  // What the pipe still holds was played before the restart: it is not the sound coming back.
  reader->drain();
  // The sound comes back by itself within two seconds, where time has got to: from a sample frame
  // at least as far on as the time the restart took (less a little for the pipe's own lag).
  const long newerThanTheRestart =
      heardBefore + long(std::chrono::duration<double>(serverBack - outage).count() * 44100) -
      44100 / 4;
  long heardAgain = -1;
  auto deadline = serverBack + 4s;
  while (heardAgain < newerThanTheRestart && std::chrono::steady_clock::now() < deadline) {
    heardAgain = lastSampleFrameIn(reader->available());
    std::this_thread::sleep_for(5ms);
  }
  auto soundBack = std::chrono::steady_clock::now();
  ASSERT_GE(heardAgain, newerThanTheRestart) << "no sound after the server came back";
  EXPECT_LE(soundBack - serverBack, 2s + 500ms);
  double elapsed = std::chrono::duration<double>(soundBack - outage).count();
  double played = double(heardAgain - heardBefore) / 44100;
  EXPECT_NEAR(played, elapsed + 0.0, 1.0) << "the disc's time did not keep pace with the clock";
  // And the position agrees with the sound again.
  auto [heard, reported] = heardAndReported(500ms);
  ASSERT_GE(heard, 0) << "the sound stopped again";
  EXPECT_LE(std::labs(heard - reported), heardTolerance());
}

// A track runs on into the next without a gap or a lost sample, from a disc image and from
// rips in one file or a file per track (where the change of track is a change of file).
TEST_F(HeardPositionTest, EveryKindOfDiscPlaysBitExactAcrossATrackChange) {
  for (const char* kind : {"", "--rip flac", "--rip tracks"}) {
    SCOPED_TRACE(kind);
    TempFolder disc;
    makeDisc(disc, std::string("--seconds 3,3,3 --address ") + kind);
    openPanel(disc.file("disc.cue"), audio::makeSoundServerSink());
    // From 2 s into track 1 on through the change of file into track 2.
    playFrom(1, 2);
    const long from = 2 * 44100 + 44100 / 10;
    std::string heard = reader->readFrom(addressBytes(from, 1024), 2 * kBytesPerSecond);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard == addressBytes(from, 2 * 44100));
    deck->pressStop();
  }
}

// The disc sample frames that samples in bytes tell, in order; silence left out.
std::vector<long> sampleFramesIn(const std::string& bytes) {
  std::vector<long> sampleFrames;
  for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
    const long sampleFrame = lastSampleFrameIn(bytes.substr(at, 4));
    if (sampleFrame >= 0) sampleFrames.push_back(sampleFrame);
  }
  return sampleFrames;
}

// Every sample of the disc is heard before the deck stops at its end, and where the deck goes on
// elsewhere at the end of a track, nothing of the track after it is heard: the track plays to
// its last sample and the sound goes on from the new place.
TEST_F(HeardPositionTest, EverySampleOfTheDiscAndNoneOfATrackThatIsNotPlayed) {
  const long trackTwo = 3 * 44100, trackThree = 33 * 44100, discEnd = 36 * 44100;
  const struct {
    const char* how;
    void (player::Player::*mode)();  // the switch pressed before play, and after
    int track, from;
    long lastHeard;           // the last sample frame of what ends
    long firstAfter;          // where the sound goes on, or -1
    long neverFrom, neverTo;  // sample frames that must not be heard
  } cases[] = {
      {"the end of the disc", nullptr, 3, 1, discEnd - 1, -1, 0, 0},
      {"repeat one track", &player::Player::pressRepeatTrack, 2, 28, trackThree - 1, trackTwo,
       trackThree, discEnd},
      {"repeat all", &player::Player::pressRepeatAll, 3, 1, discEnd - 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    if (c.mode) ((*deck).*c.mode)();
    playFrom(c.track, c.from);
    // The deck's clock goes with the real one, so its one-second poll sees the drive as it plays
    // (for six seconds: the end comes within three, the deck goes on at its next poll, and a
    // sanitizer's build takes its time).
    std::string heard;
    for (auto until = std::chrono::steady_clock::now() + 6000ms;
         std::chrono::steady_clock::now() < until;) {
      std::this_thread::sleep_for(50ms);
      clock.advance(50);
      heard += reader->available();
    }
    const std::vector<long> sampleFrames = sampleFramesIn(heard);
    ASSERT_FALSE(sampleFrames.empty());
    const auto last = std::find(sampleFrames.begin(), sampleFrames.end(), c.lastHeard);
    EXPECT_NE(last, sampleFrames.end()) << "the last sample before the end was not heard";
    if (c.firstAfter >= 0) {
      EXPECT_NE(std::find(last, sampleFrames.end(), c.firstAfter), sampleFrames.end())
          << "play did not go on from the new place; after the end came "
          << (last + 1 < sampleFrames.end() ? *(last + 1) : -1);
    } else {
      EXPECT_EQ(deck->modeText(), "Stop");
    }
    for (long sampleFrame : sampleFrames) {
      ASSERT_FALSE(sampleFrame >= c.neverFrom && sampleFrame < c.neverTo)
          << "heard frame " << sampleFrame;
    }
    if (c.mode) ((*deck).*c.mode)();
    deck->pressStop();
    reader->drain();
  }
}

}  // namespace
}  // namespace tuvo::testing
