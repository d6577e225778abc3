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

#include "audio/device/MediaPlayer.h"
#include "audio/drives/ImageDrive.h"
#include "platform/diagnostics/Diagnostics.h"
#include "support/DemoDisc.h"
#include "support/TempFolder.h"

namespace tuvo::audio {
namespace {

using testing::makeDemoDisc;
using testing::readFile;
using testing::TempFolder;
using testing::waitUntilStopped;
using testing::windowsText;
using testing::writeFile;

void makeDisc(const std::string& folder, const std::string& seconds, const std::string& rip) {
  makeDemoDisc(folder,
               "--seconds " + seconds + " --name disc" + (rip.empty() ? "" : " --rip " + rip));
}

struct DiscValues {
  int tracks;
  std::uint32_t length;
  std::vector<std::uint32_t> trackLengths;
  bool operator==(const DiscValues&) const = default;
};

DiscValues valuesOf(const std::string& image) {
  MediaPlayer player(std::make_shared<ImageDrive>(image, makeSilentSink()));
  player.open();
  DiscValues values{player.statusNumberOfTracks(), player.statusLength(), {}};
  for (int t = 1; t <= values.tracks; ++t)
    values.trackLengths.push_back(player.statusTrackLength(t));
  return values;
}

TEST(RipImage, ARipIsTheDiscThePressedCdWas) {
  TempFolder folder;
  for (const char* layout : {"", "flac", "tracks"}) {
    makeDisc(folder.path() + "/" + (*layout ? layout : "bin"), "3,4,5", layout);
  }
  DiscValues cd = valuesOf(folder.path() + "/bin/disc.cue");
  ASSERT_EQ(cd.tracks, 3);
  for (const char* layout : {"flac", "tracks"}) {
    SCOPED_TRACE(layout);
    EXPECT_EQ(valuesOf(folder.path() + "/" + layout + "/disc.cue"), cd);
    // Many sheets end without a line break after their last line: libcue alone refuses them.
    std::string sheet = readFile(folder.path() + "/" + layout + "/disc.cue");
    while (!sheet.empty() && (sheet.back() == '\n' || sheet.back() == '\r')) sheet.pop_back();
    writeFile(folder.path() + "/" + layout + "/unended.cue", sheet);
    EXPECT_EQ(valuesOf(folder.path() + "/" + layout + "/unended.cue"), cd);
  }
}

TEST(RipImage, APregapOfSilenceComesBeforeItsTrackAndCountsOnTheDisc) {
  TempFolder folder;
  makeDisc(folder.path(), "3,4", "flac");
  // The same audio with two seconds of silence (PREGAP, in no file) before track 2.
  writeFile(folder.file("gap.cue"),
            "FILE \"disc.flac\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
            "  TRACK 02 AUDIO\r\n    PREGAP 00:02:00\r\n    INDEX 01 00:03:00\r\n");
  MediaPlayer player(std::make_shared<ImageDrive>(folder.file("gap.cue"), makeSilentSink()));
  player.open();
  ASSERT_EQ(player.statusNumberOfTracks(), 2);
  EXPECT_EQ(player.statusTrackLength(1), packMsf(0, 5, 0));   // 3 s of audio and 2 s of silence
  EXPECT_EQ(player.statusTrackLength(2), packMsf(0, 3, 74));  // one sector short of the lead-out
  EXPECT_EQ(player.statusLength(), packMsf(0, 8, 74));
}

// An audio file of the given format holding seconds of silence.
void writeSilence(const std::string& path, int rate, int channels, int subformat, int seconds = 1) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | subformat;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr);
  std::vector<short> samples(std::size_t(rate * channels * seconds), 0);
  sf_writef_short(file, samples.data(), rate * seconds);
  sf_close(file);
}

TEST(RipImage, ASheetThatCannotBePlayedHoldsNoDiscAndSaysWhichFileAndWhy) {
  TempFolder folder;
  writeSilence(folder.file("48k.wav"), 48000, 2, SF_FORMAT_PCM_16);
  writeSilence(folder.file("mono.wav"), 44100, 1, SF_FORMAT_PCM_16);
  writeSilence(folder.file("24bit.wav"), 44100, 2, SF_FORMAT_PCM_24);
  writeSilence(folder.file("short.wav"), 44100, 2, SF_FORMAT_PCM_16);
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
    diagnostics::Collected collected;
    MediaPlayer player(std::make_shared<ImageDrive>(folder.file("disc.cue"), makeSilentSink(),
                                                    VirtualTrayTiming(), collected));
    player.open();
    EXPECT_EQ(player.statusNumberOfTracks(), 0);
    EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);
    std::string said = collected.text();
    EXPECT_EQ(said.rfind("tuvo32: " + c.said, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

TEST(RipImage, ATrayFolderTakesARip) {
  TempFolder store, tray;
  makeDisc(store.path(), "2,3", "tracks");
  MediaPlayer player(std::make_shared<ImageDrive>(
      tray.path(), makeSilentSink(),
      ImageDrive::TrayTiming{std::chrono::milliseconds(0), std::chrono::milliseconds(0)}));
  player.open();
  EXPECT_EQ(player.statusMode(), MCI_MODE_OPEN);
  for (const auto& entry : std::filesystem::directory_iterator(store.path())) {
    std::filesystem::copy(entry.path(), tray.path());
  }
  EXPECT_EQ(player.statusNumberOfTracks(), 2);
  EXPECT_EQ(player.statusTrackLength(1), packMsf(0, 2, 0));
}

// A rip, made on Windows, of an enhanced CD: three audio tracks of 3, 4 and 5 s in one file in
// a folder of its own, then the data session; the log's table of contents counts sectors from
// the first track's place.
const char* const kEnhancedLog =
    "Exact Audio Copy V1.6 from 23. October 2020\n\n"
    "TOC of the extracted CD\n\n"
    "     Track |   Start  |  Length  | Start sector | End sector \n"
    "    ---------------------------------------------------------\n"
    "        1  |  0:00.00 |  0:03.00 |         0    |      224   \n"
    "        2  |  0:03.00 |  0:04.00 |       225    |      524   \n"
    "        3  |  0:07.00 |  0:05.00 |       525    |      899   \n"
    "        4  |  2:44.00 |  0:40.00 |     12300    |    15299   \n\n"
    "Range status and errors\n";

std::string enhancedSheet(const std::string& discId) {
  return (discId.empty() ? "" : "REM DISCID " + discId + "\r\n") +
         "FILE \"Rip\\Album.wav\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
         "  TRACK 02 AUDIO\r\n    INDEX 01 00:03:00\r\n  TRACK 03 AUDIO\r\n"
         "    INDEX 01 00:07:00\r\n";
}

TEST(RipImage, ASheetWrittenOnWindowsFindsItsFiles) {
  const struct {
    const char* why;
    std::vector<std::string> files;  // what lies beside the sheet
    std::string named;               // what the sheet's FILE line says
    std::string taken;               // the file played, or "" for none
  } cases[] = {
      {"backslashes are folders", {"Rip/Album.wav"}, "Rip\\Album.wav", "Rip/Album.wav"},
      {"a name with a backslash in it",
       {"Rip\\Album.wav", "Rip/Album.wav"},
       "Rip\\Album.wav",
       "Rip\\Album.wav"},
      {"letter case", {"rip/album.WAV"}, "Rip\\Album.wav", "rip/album.WAV"},
      {"the name as written first", {"Album.wav", "ALBUM.wav"}, "ALBUM.wav", "ALBUM.wav"},
      {"two names alike", {"album.wav", "ALBUM.WAV"}, "Album.wav", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TempFolder folder;
    for (const std::string& file : c.files) {
      std::filesystem::create_directories(std::filesystem::path(folder.file(file)).parent_path());
      writeSilence(folder.file(file), 44100, 2, SF_FORMAT_PCM_16, file == c.taken ? 2 : 1);
    }
    writeFile(folder.file("disc.cue"),
              "FILE \"" + c.named + "\" WAVE\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
    diagnostics::Collected collected;
    MediaPlayer player(std::make_shared<ImageDrive>(folder.file("disc.cue"), makeSilentSink(),
                                                    VirtualTrayTiming(), collected));
    player.open();
    std::string said = collected.text();
    if (c.taken.empty()) {
      EXPECT_EQ(player.statusNumberOfTracks(), 0);
      EXPECT_NE(said.find(folder.file(c.named) + ": missing"), std::string::npos) << said;
    } else {
      EXPECT_EQ(player.statusNumberOfTracks(), 1) << said;
      EXPECT_EQ(player.statusLength(), packMsf(0, 1, 74));  // the two-second file, not another
    }
  }
}

TEST(RipImage, AnEnhancedCdWithItsRippersLogIsThePressedDisc) {
  TempFolder folder;
  std::filesystem::create_directories(folder.file("Rip"));
  writeSilence(folder.file("Rip/Album.wav"), 44100, 2, SF_FORMAT_PCM_16, 12);
  // The freedb ids worked out by hand: tracks at 2, 5, 9 (and 166) s, 12 (or 204) s of disc.
  const std::string withData = "1D00CC04", audioAlone = "10000C03";
  const struct {
    const char* why;
    std::string log, discId;
    int tracks;
    std::uint32_t length;
    std::string said;
  } cases[] = {
      {"the log beside the sheet", kEnhancedLog, withData, 4, packMsf(3, 23, 74), ""},
      {"no log: the audio alone", "", audioAlone, 3, packMsf(0, 11, 74), ""},
      {"no log, and the sheet knows better", "", withData, 3, packMsf(0, 11, 74),
       "REM DISCID 1D00CC04; its audio tracks' freedb id (a rip's data track counts only with "
       "the ripper's log beside the sheet) is 10000C03, and that is used\n"},
      {"a log that disagrees with the sheet's id", kEnhancedLog, "0A0B0C0D", 4, packMsf(3, 23, 74),
       "REM DISCID 0A0B0C0D; the freedb id of the table of contents in "},
      {"the log of another disc",
       std::string(kEnhancedLog).replace(std::string(kEnhancedLog).find("225 "), 3, "226"),
       audioAlone, 3, packMsf(0, 11, 74), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    std::filesystem::remove(folder.file("Album.log"));
    if (!c.log.empty()) writeFile(folder.file("Album.log"), windowsText(c.log));
    writeFile(folder.file("Album.cue"), enhancedSheet(c.discId));
    diagnostics::Collected collected;
    MediaPlayer player(std::make_shared<ImageDrive>(folder.file("Album.cue"), makeSilentSink(),
                                                    VirtualTrayTiming(), collected));
    player.open();
    std::string said = collected.text();
    EXPECT_EQ(player.statusNumberOfTracks(), c.tracks);
    EXPECT_EQ(player.statusLength(), c.length);
    if (c.said.empty()) {
      EXPECT_EQ(said, "");
    } else {
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
  }
  // The audio plays as before: the last audio track runs out at the end of the file, not
  // through the gap before the data session.
  writeFile(folder.file("Album.log"), windowsText(kEnhancedLog));
  writeFile(folder.file("Album.cue"), enhancedSheet(withData));
  const std::string wav = folder.file("heard.wav");
  {
    MediaPlayer player(
        std::make_shared<ImageDrive>(folder.file("Album.cue"), makeWavFileSink(wav)));
    player.open();
    EXPECT_EQ(player.statusTrackLength(3), packMsf(2, 37, 0));  // to the data track, as drives say
    player.setPlayFrom(packTmsf(3, 0, 4, 0));
    player.play();
    ASSERT_TRUE(waitUntilStopped(player));
  }
  EXPECT_EQ(readFile(wav).size() - 44, 75u * 2352);  // the last second of the file
}

}  // namespace
}  // namespace tuvo::audio
