// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Rips as people keep them: one FLAC for the disc or a WAV per track with the pregaps at the
// end of the file before, as the ripping programs write them, beside the raw image of the same
// disc.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/mci/CdioDrive.h"
#include "platform/mci/MediaPlayer.h"
#include "support/DemoDisc.h"
#include "support/TempFolder.h"

namespace tuvo::mci {
namespace {

using testing::makeDemoDisc;
using testing::readFile;
using testing::TempFolder;
using testing::waitUntilStopped;
using testing::writeFile;

// Builds demo discs, opens them through a MediaPlayer on a CdioDrive, and compares what the player
// reports for a rip with what it reports for the raw image of the same disc. makeDisc writes an
// image or a rip into a folder, and valuesOf opens a sheet and gathers its figures into one
// DiscValues to compare whole. Other tests write their own cue sheets to pin down pregap lengths
// and refusals, or fill a folder while a player has it open. Files live in temporary folders and
// the sink is silent.
void makeDisc(const std::string& folder, const std::string& seconds, const std::string& rip) {
  makeDemoDisc(folder,
               "--seconds " + seconds + " --name disc" + (rip.empty() ? "" : " --rip " + rip));
}

struct DiscValues {
  int tracks;
  std::uint32_t length;
  std::vector<std::uint32_t> trackLengths;
  // Compares the members in turn, so a field added here later is compared without further work.
  bool operator==(const DiscValues&) const = default;
};

DiscValues valuesOf(const std::string& image) {
  MediaPlayer player(std::make_shared<CdioDrive>(image, makeSilentSink()));
  player.Open();
  // The track count is stored first because the loop below runs up to it; track numbers start at
  // 1.
  DiscValues values{player.StatusNumberOfTracks(), player.StatusLength(), {}};
  for (int t = 1; t <= values.tracks; ++t)
    values.trackLengths.push_back(player.StatusTrackLength(t));
  return values;
}

TEST(RipImage, ARipIsTheDiscThePressedCdWas) {
  TempFolder folder;
  // The empty layout asks for no rip and goes into the folder "bin"; its raw image is the
  // yardstick for the other two.
  for (const char* layout : {"", "flac", "tracks"}) {
    makeDisc(folder.path() + "/" + (*layout ? layout : "bin"), "3,4,5", layout);
  }
  DiscValues cd = valuesOf(folder.path() + "/bin/disc.cue");
  // Without this check, images that all failed to load would agree with each other, zero tracks
  // against zero tracks, and the test would pass.
  ASSERT_EQ(cd.tracks, 3);
  for (const char* layout : {"flac", "tracks"}) {
    SCOPED_TRACE(layout);
    EXPECT_EQ(valuesOf(folder.path() + "/" + layout + "/disc.cue"), cd);
    // Many sheets end without a line break after their last line: libcue alone refuses them.
    std::string sheet = readFile(folder.path() + "/" + layout + "/disc.cue");
    while (!sheet.empty() && (sheet.back() == '\n' || sheet.back() == '\r')) sheet.pop_back();
    // Written into the same folder as the first sheet, so the audio files still lie beside it.
    writeFile(folder.path() + "/" + layout + "/unended.cue", sheet);
    EXPECT_EQ(valuesOf(folder.path() + "/" + layout + "/unended.cue"), cd);
  }
}

TEST(RipImage, APregapOfSilenceComesBeforeItsTrackAndCountsOnTheDisc) {
  TempFolder folder;
  // The FLAC holds 3 s and 4 s of audio back to back. INDEX 01 of track 2 below is a place in that
  // file, so it stays at 3 s although the track starts 2 s later on the disc.
  makeDisc(folder.path(), "3,4", "flac");
  // The same audio with two seconds of silence (PREGAP, in no file) before track 2.
  writeFile(folder.file("gap.cue"),
            "FILE \"disc.flac\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
            "  TRACK 02 AUDIO\r\n    PREGAP 00:02:00\r\n    INDEX 01 00:03:00\r\n");
  MediaPlayer player(std::make_shared<CdioDrive>(folder.file("gap.cue"), makeSilentSink()));
  player.Open();
  ASSERT_EQ(player.StatusNumberOfTracks(), 2);
  EXPECT_EQ(player.StatusTrackLength(1), packMsf(0, 5, 0));   // 3 s of audio and 2 s of silence
  EXPECT_EQ(player.StatusTrackLength(2), packMsf(0, 3, 74));  // one frame short of the lead-out
  // 3 s, 2 s of silence and 4 s make 9 s or 675 frames; less one frame that is 674, which is 8 s
  // and 74 frames.
  EXPECT_EQ(player.StatusLength(), packMsf(0, 8, 74));
}

// An audio file of the given format with a second of silence.
void writeSilence(const std::string& path, int rate, int channels, int subformat) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | subformat;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A fatal assertion needs a function that returns void, and it leaves only this helper, not the
  // test that called it.
  ASSERT_NE(file, nullptr);
  // Samples of the channels are interleaved, so a second takes rate * channels values, 96000 for
  // 48 kHz stereo, while sf_writef_short below counts frames and gets the rate alone.
  std::vector<short> samples(std::size_t(rate * channels), 0);
  sf_writef_short(file, samples.data(), rate);
  sf_close(file);
}

TEST(RipImage, ASheetThatCannotBePlayedHoldsNoDiscAndSaysWhichFileAndWhy) {
  TempFolder folder;
  writeSilence(folder.file("48k.wav"), 48000, 2, SF_FORMAT_PCM_16);
  writeSilence(folder.file("mono.wav"), 44100, 1, SF_FORMAT_PCM_16);
  writeSilence(folder.file("24bit.wav"), 44100, 2, SF_FORMAT_PCM_24);
  writeSilence(folder.file("short.wav"), 44100, 2, SF_FORMAT_PCM_16);
  // Index times are minutes, seconds and frames of 1/75 s: "00:00:30" is 0.4 s and lies inside the
  // one-second files, "00:05:00" lies past their end.
  auto sheet = [&](const std::string& file, const std::string& secondIndex) {
    return "FILE \"" + file + "\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n" +
           "  TRACK 02 AUDIO\r\n    INDEX 01 " + secondIndex + "\r\n";
  };
  const struct {
    std::string file, secondIndex, said;
  } cases[] = {
      {"missing.wav", "00:00:30", folder.file("missing.wav") + ": missing"},
      {"48k.wav", "00:00:30", folder.file("48k.wav") + ": not 16-bit stereo at 44.1 kHz"},
      {"mono.wav", "00:00:30", folder.file("mono.wav") + ": not 16-bit stereo at 44.1 kHz"},
      {"24bit.wav", "00:00:30", folder.file("24bit.wav") + ": not 16-bit stereo at 44.1 kHz"},
      {"short.wav", "00:05:00", folder.file("short.wav") + ": shorter than the sheet says"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    writeFile(folder.file("disc.cue"), sheet(c.file, c.secondIndex));
    ::testing::internal::CaptureStderr();
    // Made after the capture starts, so a message is caught whether the constructor or Open writes
    // it.
    MediaPlayer player(std::make_shared<CdioDrive>(folder.file("disc.cue"), makeSilentSink()));
    player.Open();
    EXPECT_EQ(player.StatusNumberOfTracks(), 0);
    EXPECT_EQ(player.StatusMode(), MCI_MODE_OPEN);
    std::string said = ::testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with this text.
    EXPECT_EQ(said.rfind("tuvo32: " + c.said, 0), 0u) << said;
    // One line break means one message, although the player has been asked for its status twice by
    // now.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

TEST(RipImage, ATrayFolderTakesARip) {
  TempFolder store, tray;
  makeDisc(store.path(), "2,3", "tracks");
  MediaPlayer player(std::make_shared<CdioDrive>(
      tray.path(), makeSilentSink(),
      CdioDrive::TrayTiming{std::chrono::milliseconds(0), std::chrono::milliseconds(0)}));
  player.Open();
  EXPECT_EQ(player.StatusMode(), MCI_MODE_OPEN);
  for (const auto& entry : std::filesystem::directory_iterator(store.path())) {
    // The files arrive while the player is already open. Open is not called again, so the status
    // calls below have to find the new disc themselves.
    std::filesystem::copy(entry.path(), tray.path());
  }
  EXPECT_EQ(player.StatusNumberOfTracks(), 2);
  EXPECT_EQ(player.StatusTrackLength(1), packMsf(0, 2, 0));
}

}  // namespace
}  // namespace tuvo::mci
