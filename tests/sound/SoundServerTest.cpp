// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real audio path: a generated disc image played through the panel into a PulseAudio
// server started by the test run, whose pipe sink hands the stream on bit-exact.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "audio/drives/ImageDrive.h"
#include "platform/widgets/Application.h"
#include "sound/SoundFixture.h"

namespace tuvo::testing {
namespace {

using namespace std::chrono_literals;

class SoundServerTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    if (IsSkipped()) return;
    makeDisc(folder, "--seconds 3,8,3");
    bin = readFile(folder.file("disc.bin"));
    openPanel(folder.file("disc.cue"), audio::makeSoundServerSink());
  }
  // The bin's bytes from a byte offset on, and the search key a little way into them.
  std::string expected(std::size_t offset, std::size_t length) {
    return bin.substr(offset, length);
  }
  std::string keyAt(std::size_t offset) { return bin.substr(offset + kBytesPerSecond / 10, 4096); }

  std::string bin;
};

TEST_F(SoundServerTest, TrackTwoFromItsStartAndFromASeekArriveBitExact) {
  const std::size_t track2 = 3 * kBytesPerSecond;
  QTest::mouseClick(panel->trackButton(2).widget(), Qt::LeftButton, {},
                    panel->trackButton(2).widget()->rect().center());
  std::string heard = reader->readFrom(keyAt(track2), 2 * kBytesPerSecond);
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard == expected(track2 + kBytesPerSecond / 10, 2 * kBytesPerSecond));

  // A click beside the slider's thumb seeks 5 s into the track.
  QWidget* slider = panel->slider.widget();
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, slider->height() / 2));
  const std::size_t seek = track2 + 5 * kBytesPerSecond;
  heard = reader->readFrom(keyAt(seek), kBytesPerSecond);
  ASSERT_FALSE(heard.empty());
  EXPECT_TRUE(heard == expected(seek + kBytesPerSecond / 10, kBytesPerSecond));
}

TEST_F(SoundServerTest, PauseAndResumeNeitherLoseNorRepeatSamples) {
  const std::size_t track2 = 3 * kBytesPerSecond;
  playFrom(2, 0);
  std::string before = reader->readFrom(keyAt(track2), kBytesPerSecond / 2);
  ASSERT_FALSE(before.empty());
  QTest::mouseClick(panel->pauseButton.widget(), Qt::LeftButton);
  std::string during = reader->readFor(500ms);
  // Within half a second, the pause is heard: nothing but silence, or nothing at all.
  std::string paused = reader->readFor(500ms);
  EXPECT_EQ(paused, std::string(paused.size(), '\0')) << "still playing half a second after Pause";
  QTest::mouseClick(panel->playButton.widget(), Qt::LeftButton);
  std::string after = reader->readFrom(std::string(), 3 * kBytesPerSecond);
  std::string all = withoutSilence(before + during + paused + after);
  std::string wanted =
      withoutSilence(expected(track2 + kBytesPerSecond / 10, all.size() + kBytesPerSecond));
  std::size_t differs = 0;
  while (differs < all.size() && differs < wanted.size() && all[differs] == wanted[differs])
    ++differs;
  std::size_t resumedAt = wanted.find(all.substr(differs, 4096));
  EXPECT_EQ(differs, all.size()) << "resumes at " << resumedAt << " before " << before.size()
                                 << " during " << during.size() << " after " << after.size()
                                 << " kept " << all.size();
  EXPECT_GT(all.size(), 2 * kBytesPerSecond);
}

// Whether the server holds the player's stream corked ("Corked: yes"), as pactl lists it.
std::string corked() {
  std::string listed;
  if (FILE* pactl = ::popen("pactl list sink-inputs 2>/dev/null", "r")) {
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pactl)) > 0;)
      listed.append(buffer, got);
    ::pclose(pactl);
  }
  const std::size_t ours = listed.find("application.name = \"Tuvo32\"");
  const std::size_t input = listed.rfind("Sink Input #", ours);
  if (ours == std::string::npos || input == std::string::npos) return "no stream";
  const std::size_t line = listed.find("Corked: ", input);
  return line < ours ? listed.substr(line + 8, listed.find('\n', line) - line - 8) : "unknown";
}

// Stopped, paused or without play yet, the stream does not keep the server's device awake; play
// and resume sound at once all the same.
TEST_F(SoundServerTest, TheStreamRestsWheneverNothingPlays) {
  EXPECT_EQ(corked(), "no stream")
      << "the disc is loaded and nothing played yet: the server is not even connected to";
  const struct {
    const char* press;
    std::function<void()> act;
    std::string state;
  } steps[] = {
      {"play", [&] { playFrom(2, 0); }, "no"},
      {"pause", [&] { deck->pressPause(); }, "yes"},
      {"resume", [&] { deck->pressPlay(); }, "no"},
      {"stop", [&] { deck->pressStop(); }, "yes"},
      {"play again", [&] { deck->pressPlay(); }, "no"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.press);
    reader->drain();
    step.act();
    const std::string heard = withoutSilence(reader->readFor(600ms));
    if (step.state == "no") {
      EXPECT_GT(heard.size(), kBytesPerSecond / 4) << "no sound at once";
    }
    EXPECT_EQ(corked(), step.state);
  }
}

}  // namespace
}  // namespace tuvo::testing
