// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tracks mastered with pre-emphasis: where the flag is found (images, rips, FLAC files), the
// filter that undoes it against the standard's curve, and what is heard: flagged tracks
// filtered from their exact first sample, every other track bit-exact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "audio/device/MediaPlayer.h"
#include "audio/disc/FlacMetadata.h"
#include "audio/drives/ImageDrive.h"
#include "audio/drives/RipImage.h"
#include "audio/sound/DeEmphasis.h"
#include "support/DemoDisc.h"
#include "support/TempFolder.h"

namespace tuvo::audio {
namespace {

using testing::makeDemoDisc;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

constexpr std::size_t kSectorBytes = 2352;

// The sheet with FLAGS PRE under each of these tracks.
std::string flagged(std::string sheet, const std::vector<int>& tracks) {
  for (int track : tracks) {
    char line[32];
    std::snprintf(line, sizeof line, "TRACK %02d AUDIO", track);
    const std::size_t at = sheet.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    const std::size_t end = sheet.find('\n', at);
    sheet.insert(end + 1, sheet[end - 1] == '\r' ? "    FLAGS PRE\r\n" : "    FLAGS PRE\n");
  }
  return sheet;
}

// The amplitude of the frequency in the samples (one channel), by correlation.
double amplitudeAt(const std::vector<double>& samples, double hertz) {
  double sine = 0, cosine = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double phase = 2 * std::numbers::pi * hertz * double(i) / 44100;
    sine += samples[i] * std::sin(phase);
    cosine += samples[i] * std::cos(phase);
  }
  return 2 * std::hypot(sine, cosine) / double(samples.size());
}

// The filter as heard, on sines of 16-bit samples, against the 50/15 µs curve: within 0.1 dB
// from 20 Hz to 20 kHz; and its response at every frequency between.
TEST(DeEmphasis, FollowsTheStandardsCurve) {
  for (double hertz : {20.0, 100.0, 1000.0, 5000.0, 10000.0, 16000.0, 20000.0}) {
    SCOPED_TRACE(hertz);
    constexpr std::size_t kSampleFrames = 44100;
    std::vector<std::int16_t> samples(2 * kSampleFrames);
    for (std::size_t i = 0; i < kSampleFrames; ++i) {
      const auto value = std::int16_t(
          std::lround(20000 * std::sin(2 * std::numbers::pi * hertz * double(i) / 44100)));
      samples[2 * i] = samples[2 * i + 1] = value;
    }
    DeEmphasis filter;
    filter.apply(samples.data(), kSampleFrames);
    // A whole number of cycles, once the filter has settled.
    const std::size_t from = 4410;
    const auto cycles = std::size_t(double(kSampleFrames - from) * hertz / 44100);
    const auto length = std::size_t(std::lround(double(cycles) * 44100 / hertz));
    std::vector<double> left, right;
    for (std::size_t i = from; i < from + length; ++i) {
      left.push_back(samples[2 * i]);
      right.push_back(samples[2 * i + 1]);
    }
    const double heardDb = 20 * std::log10(amplitudeAt(left, hertz) / 20000);
    EXPECT_NEAR(heardDb, DeEmphasis::analogueGainDb(hertz), 0.1);
    EXPECT_EQ(left, right);
  }
  for (double hertz = 20; hertz <= 20000; hertz *= 1.02) {
    EXPECT_NEAR(DeEmphasis::gainDb(hertz), DeEmphasis::analogueGainDb(hertz), 0.1) << hertz;
  }
  // The curve the filter is held to, at the points a listener checks.
  EXPECT_NEAR(DeEmphasis::analogueGainDb(1000), -0.37, 0.01);
  EXPECT_NEAR(DeEmphasis::analogueGainDb(16000), -9.04, 0.01);
}

// Full-scale samples come out within 16 bits, never wrapped round.
TEST(DeEmphasis, SaturatesRatherThanWraps) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < 200; ++i) {
    const std::int16_t value = (i / 3) % 2 ? std::int16_t(32767) : std::int16_t(-32768);
    samples.push_back(value);
    samples.push_back(value);
  }
  std::vector<std::int16_t> heard = samples;
  DeEmphasis filter;
  filter.apply(heard.data(), heard.size() / 2);
  for (std::size_t i = 20; i < heard.size(); ++i) {
    // Far from the middle, a filtered full-scale swing keeps its sign.
    if (std::abs(heard[i]) > 16000) {
      EXPECT_EQ(heard[i] > 0, samples[i] > 0) << i;
    }
  }
}

// A FLAC file's metadata blocks: "fLaC", then blocks of a 4-byte header (last-block bit, type,
// 24-bit length).
std::string flacBlock(int type, const std::string& body, bool last = false) {
  std::string header(4, '\0');
  header[0] = char((last ? 0x80 : 0) | type);
  header[1] = char(body.size() >> 16 & 0xFF);
  header[2] = char(body.size() >> 8 & 0xFF);
  header[3] = char(body.size() & 0xFF);
  return header + body;
}

// A CUESHEET block whose tracks are these numbers, flagged or not; and its lead-out.
std::string cueSheetBlock(const std::vector<std::pair<int, bool>>& tracks) {
  std::string body(128 + 8 + 259, '\0');
  body[136] = char(0x80);  // a CD
  body += char(tracks.size() + 1);
  auto track = [&](int number, bool preEmphasis, int indices) {
    std::string entry(36, '\0');
    entry[8] = char(number);
    entry[21] = char(preEmphasis ? 0x40 : 0);
    entry[35] = char(indices);
    body += entry + std::string(std::size_t(indices) * 12, '\0');
  };
  for (auto [number, preEmphasis] : tracks) track(number, preEmphasis, 1);
  track(170, false, 0);
  return flacBlock(5, body);
}

std::string littleEndian(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[std::size_t(i)] = char(value >> (8 * i) & 0xFF);
  return bytes;
}

std::string commentBlock(const std::vector<std::string>& comments) {
  std::string body = littleEndian(4) + "test" + littleEndian(std::uint32_t(comments.size()));
  for (const std::string& comment : comments)
    body += littleEndian(std::uint32_t(comment.size())) + comment;
  return flacBlock(4, body);
}

TEST(FlacMetadata, ReadsTheCueSheetsFlagsAndThePreEmphasisTag) {
  const std::string streamInfo = flacBlock(0, std::string(34, '\0'));
  const struct {
    const char* name;
    std::string bytes;
    std::set<int> tracks;
    bool tagged;
  } cases[] = {
      {"cue sheet",
       "fLaC" + streamInfo + cueSheetBlock({{1, false}, {2, true}, {3, false}}),
       {2},
       false},
      {"tag", "fLaC" + streamInfo + commentBlock({"TITLE=x", "pre_emphasis=Yes"}), {}, true},
      {"tag saying no", "fLaC" + streamInfo + commentBlock({"PRE_EMPHASIS=0"}), {}, false},
      {"a block past the end",
       "fLaC" + streamInfo + cueSheetBlock({{2, true}}).substr(0, 100),
       {},
       false},
      {"a comment past its block",
       "fLaC" + commentBlock({"PRE_EMPHASIS=1"}).substr(0, 12) + littleEndian(999999),
       {},
       false},
      {"not FLAC", "RIFF" + streamInfo + commentBlock({"PRE_EMPHASIS=1"}), {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FlacMetadata found = flacMetadataOf(c.bytes);
    EXPECT_EQ(found.cueSheetTracks, c.tracks);
    EXPECT_EQ(found.tagged, c.tagged);
  }
}

// Puts a metadata block into a FLAC file, after its STREAMINFO.
void addFlacBlock(const std::string& path, const std::string& block) {
  std::string bytes = readFile(path);
  ASSERT_EQ(bytes.substr(0, 4), "fLaC");
  const std::size_t afterStreamInfo = 4 + 4 + 34;
  std::string added = block;
  if (std::uint8_t(bytes[4]) & 0x80) {  // STREAMINFO was the last block: now this one is
    bytes[4] = char(bytes[4] & 0x7F);
    added[0] = char(added[0] | 0x80);
  }
  bytes.insert(afterStreamInfo, added);
  writeFile(path, bytes);
}

// Where the flag comes from, for each kind of disc: the image's sheet, a cdrdao table, a rip's
// sheet, the cue sheet inside a FLAC file of the whole disc, and a tag in a track's own file.
TEST(PreEmphasis, TheFlagIsFoundWhereverTheDiscKeepsIt) {
  TempFolder folder;
  makeDemoDisc(folder.path() + "/bin", "--seconds 2,3,2 --name disc");
  makeDemoDisc(folder.path() + "/flac", "--seconds 2,3,2 --name disc --rip flac");
  makeDemoDisc(folder.path() + "/tracks", "--seconds 2,3,2 --name disc --rip tracks");
  makeDemoDisc(folder.path() + "/tagged", "--seconds 2,3,2 --name disc --rip flac");
  makeDemoDisc(folder.path() + "/flac-tracks", "--seconds 2,3,2 --name disc --rip flac-tracks");
  const std::string binSheet = readFile(folder.path() + "/bin/disc.cue");
  writeFile(folder.path() + "/bin/flagged.cue", flagged(binSheet, {2}));
  writeFile(folder.path() + "/bin/disc.toc",
            "CD_DA\n"
            "TRACK AUDIO\nFILE \"disc.bin\" 0 00:02:00\n"
            "TRACK AUDIO\nPRE_EMPHASIS\nFILE \"disc.bin\" 00:02:00 00:03:00\n"
            "TRACK AUDIO\nFILE \"disc.bin\" 00:05:00 00:02:00\n");
  const std::string ripSheet = readFile(folder.path() + "/tracks/disc.cue");
  writeFile(folder.path() + "/tracks/flagged.cue", flagged(ripSheet, {2}));
  addFlacBlock(folder.path() + "/flac/disc.flac",
               cueSheetBlock({{1, false}, {2, true}, {3, false}}));

  const struct {
    const char* name;
    std::string sheet;
    PreEmphasis from;
  } cases[] = {
      {"a disc image's cue sheet", "bin/flagged.cue", PreEmphasis::CueSheet},
      {"a cdrdao table", "bin/disc.toc", PreEmphasis::CdrdaoToc},
      {"a rip's cue sheet", "tracks/flagged.cue", PreEmphasis::CueSheet},
      {"a FLAC file's cue sheet", "flac/disc.cue", PreEmphasis::FlacCueSheet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto drive = std::make_shared<ImageDrive>(folder.path() + "/" + c.sheet, makeSilentSink());
    MediaPlayer player(drive);
    player.open();
    std::optional<DiscSnapshot> disc = drive->snapshot();
    ASSERT_TRUE(disc);
    ASSERT_EQ(disc->layout.trackCount(), 3);
    EXPECT_EQ(disc->layout.preEmphasis(1), PreEmphasis::None);
    EXPECT_EQ(disc->layout.preEmphasis(2), c.from);
    EXPECT_EQ(disc->layout.preEmphasis(3), PreEmphasis::None);
  }

  // A tag in the file of one track; in a file of the whole disc, it counts for every track.
  addFlacBlock(folder.path() + "/flac-tracks/disc-02.flac", commentBlock({"PRE_EMPHASIS=1"}));
  {
    auto rip =
        RipImage::open(folder.path() + "/flac-tracks/disc.cue", diagnostics::standardError());
    ASSERT_TRUE(rip) << diagnostics::describe(rip.problem());
    EXPECT_EQ((*rip)->layout().preEmphasis(1), PreEmphasis::None);
    EXPECT_EQ((*rip)->layout().preEmphasis(2), PreEmphasis::Tag);
    EXPECT_EQ((*rip)->layout().preEmphasis(3), PreEmphasis::None);
  }
  addFlacBlock(folder.path() + "/tagged/disc.flac", commentBlock({"PRE_EMPHASIS=1"}));
  auto rip = RipImage::open(folder.path() + "/tagged/disc.cue", diagnostics::standardError());
  ASSERT_TRUE(rip) << diagnostics::describe(rip.problem());
  for (int track = 1; track <= 3; ++track)
    EXPECT_EQ((*rip)->layout().preEmphasis(track), PreEmphasis::Tag);
}

// What is heard: each flagged track filtered from its exact first sample, the filter running on
// across flagged tracks that follow each other and starting afresh where play starts; every
// other sample as on the disc.
TEST(PreEmphasis, OnlyFlaggedTracksAreFilteredFromTheirFirstSample) {
  TempFolder folder;
  // Samples that are never silent (each carries its place): the filter's state always shows.
  makeDemoDisc(folder.path(), "--seconds 2,3,2,2 --name disc --address");
  const std::string bin = readFile(folder.file("disc.bin"));
  const std::string sheet = readFile(folder.file("disc.cue"));
  auto bytesOfTrack = [](int track) {
    const std::size_t starts[] = {0, 2 * 75, 5 * 75, 7 * 75, 9 * 75};
    return std::pair<std::size_t, std::size_t>{starts[track - 1] * kSectorBytes,
                                               starts[track] * kSectorBytes};
  };
  // The samples from..to filtered from a fresh start.
  auto filtered = [&](std::size_t from, std::size_t to) {
    std::string part = bin.substr(from, to - from);
    DeEmphasis filter;
    filter.apply(reinterpret_cast<std::int16_t*>(part.data()), part.size() / 4);
    return part;
  };
  const struct {
    const char* name;
    std::vector<int> flagged;
    std::uint32_t from;
    std::size_t start;
    std::vector<std::pair<std::size_t, std::size_t>> filteredRuns;  // bytes of the image
  } cases[] = {
      {"track 2 alone", {2}, packTmsf(1, 0, 0, 0), 0, {bytesOfTrack(2)}},
      {"tracks 2 and 3, gapless",
       {2, 3},
       packTmsf(1, 0, 0, 0),
       0,
       {{bytesOfTrack(2).first, bytesOfTrack(3).second}}},
      {"tracks 2 and 4",
       {2, 4},
       packTmsf(2, 0, 0, 0),
       bytesOfTrack(2).first,
       {bytesOfTrack(2), bytesOfTrack(4)}},
      {"from within track 2",
       {2},
       packTmsf(2, 0, 1, 20),
       bytesOfTrack(2).first + 95 * kSectorBytes,
       {{bytesOfTrack(2).first + 95 * kSectorBytes, bytesOfTrack(2).second}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(folder.file("flagged.cue"), flagged(sheet, c.flagged));
    const std::string wav = folder.file("out.wav");
    {
      MediaPlayer player(
          std::make_shared<ImageDrive>(folder.file("flagged.cue"), makeWavFileSink(wav)));
      player.open();
      player.setPlayFrom(c.from);
      player.play();
      ASSERT_TRUE(testing::waitUntilStopped(player));
    }
    std::string expected = bin;
    for (auto [from, to] : c.filteredRuns) expected.replace(from, to - from, filtered(from, to));
    expected = expected.substr(c.start);
    const std::string heard = readFile(wav).substr(44);
    ASSERT_EQ(heard.size(), expected.size());
    for (std::size_t sector = 0; sector < heard.size() / kSectorBytes; ++sector) {
      ASSERT_EQ(std::memcmp(heard.data() + sector * kSectorBytes,
                            expected.data() + sector * kSectorBytes, kSectorBytes),
                0)
          << "sector " << sector << " of what was heard";
    }
  }
}

}  // namespace
}  // namespace tuvo::audio
