// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Makes a demo disc image (cue/bin) of generated, music-like tunes, different on every track,
// and, when asked and when there is none yet, a catalogue for it with Japanese titles in the
// main title set and romanised ones in the sub set.
//
//   make_demo_disc <image folder> [--catalogue <folder>] [--seconds 15,22,...] [--name demo]
//                  [--address] [--rip flac|tracks|flac-tracks]
// --address makes samples that encode their own place on the disc instead of tunes.
// --rip writes the disc as a rip (a cue sheet with FLAC or WAV files) instead of a raw image.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/disc/DiscLayout.h"
#include "audio/drives/ImageSheet.h"
#include "catalogue/CatalogueRules.h"
#include "platform/ini/PrivateProfile.h"
#include "platform/text/Cp932.h"

namespace {

constexpr int kRate = 44100;

struct TrackTitles {
  const char* japanese;
  const char* romanised;
};

const TrackTitles kTitles[] = {
    {"朝の光", "Asa no Hikari"}, {"風の歌", "Kaze no Uta"}, {"青い海", "Aoi Umi"},
    {"夏祭り", "Natsu Matsuri"}, {"雨上がり", "Ameagari"},  {"星の夜", "Hoshi no Yoru"},
    {"桜並木", "Sakura Namiki"}, {"遠い町", "Tooi Machi"},  {"月明かり", "Tsukiakari"},
    {"旅立ち", "Tabidachi"},     {"ふるさと", "Furusato"},  {"さよなら", "Sayonara"},
};

// A little tune: notes of a pentatonic scale with a plucked envelope over a soft bass, its key,
// tempo and stereo place different on every track.
std::vector<std::int16_t> tune(int track, int seconds) {
  const double scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
  const double base = 196.0 * std::pow(2.0, (track * 5 % 12) / 12.0);
  const double beat = 0.18 + 0.03 * (track % 5);
  const double pan = 0.25 + 0.5 * ((track * 7) % 10) / 9.0;
  std::uint32_t seed = 2166136261u ^ std::uint32_t(track * 16777619u);
  auto next = [&seed]() { return seed = seed * 1664525u + 1013904223u; };
  std::size_t sampleFrames = std::size_t(seconds) * kRate;
  std::vector<std::int16_t> samples(sampleFrames * 2);
  double noteFrequency = base, noteStart = 0;
  for (std::size_t i = 0; i < sampleFrames; ++i) {
    double t = double(i) / kRate;
    if (t - noteStart >= beat) {
      noteStart = t;
      noteFrequency = base * std::pow(2.0, scale[next() % 8] / 12.0);
    }
    double age = t - noteStart;
    double melody = std::sin(2 * M_PI * noteFrequency * t) * std::exp(-age * 6.0) * 0.45 +
                    std::sin(4 * M_PI * noteFrequency * t) * std::exp(-age * 9.0) * 0.12;
    double bass = std::sin(2 * M_PI * base / 2 * t) * 0.18 *
                  (0.6 + 0.4 * std::sin(2 * M_PI * t / (beat * 8)));
    double fade = std::min({1.0, t * 4, (double(seconds) - t) * 4});
    double left = (melody * (1 - pan) + bass * 0.5) * fade;
    double right = (melody * pan + bass * 0.5) * fade;
    samples[2 * i] = std::int16_t(std::lround(left * 32767 * 0.9));
    samples[2 * i + 1] = std::int16_t(std::lround(right * 32767 * 0.9));
  }
  return samples;
}

// Samples that tell where they are: the left one holds the low 16 bits of the sample frame's
// index on the disc, the right one the bits above with 0x4000 set (so no sample frame is
// silence). A test reading the sound knows exactly which sample frame it hears.
std::vector<std::int16_t> addressed(std::size_t firstSampleFrame, int seconds) {
  std::size_t sampleFrames = std::size_t(seconds) * kRate;
  std::vector<std::int16_t> samples(sampleFrames * 2);
  for (std::size_t i = 0; i < sampleFrames; ++i) {
    std::size_t n = firstSampleFrame + i;
    samples[2 * i] = std::int16_t(std::uint16_t(n & 0xFFFF));
    samples[2 * i + 1] = std::int16_t(std::uint16_t(0x4000 | (n >> 16)));
  }
  return samples;
}

std::string trackNumber(std::size_t index) {
  char number[24];
  std::snprintf(number, sizeof number, "%02zu", index + 1);
  return number;
}

// The disc as a raw image: name.bin and its cue sheet.
void writeBinImage(const std::string& folder, const std::string& name,
                   const std::vector<std::vector<std::int16_t>>& tracks) {
  std::ofstream bin(folder + "/" + name + ".bin", std::ios::binary | std::ios::trunc);
  std::ofstream cue(folder + "/" + name + ".cue", std::ios::trunc);
  cue << "FILE \"" << name << ".bin\" BINARY\r\n";
  long sector = 0;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    cue << "  TRACK " << trackNumber(t) << " AUDIO\r\n    INDEX 01 " << tuvo::audio::msfText(sector)
        << "\r\n";
    bin.write(reinterpret_cast<const char*>(tracks[t].data()),
              std::streamsize(tracks[t].size() * 2));
    sector += long(tracks[t].size() / 2 / tuvo::audio::kSampleFramesPerSector);
  }
}

bool writeAudioFile(const std::string& path, int format, const std::int16_t* samples,
                    std::size_t sampleFrames) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = format | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "make_demo_disc: cannot write %s: %s\n", path.c_str(),
                 sf_strerror(nullptr));
    return false;
  }
  sf_count_t written = sf_writef_short(file, samples, sf_count_t(sampleFrames));
  sf_close(file);
  return written == sf_count_t(sampleFrames);
}

// The disc as rippers keep it, with a pregap of two seconds before every track after the
// first (INDEX 00, the end of the track before):
//   flac    one FLAC file for the whole disc
//   tracks  one WAV file per track, each track's pregap at the end of the file before it
//   flac-tracks  the same, in FLAC files
bool writeRip(const std::string& folder, const std::string& name, const std::string& layout,
              const std::vector<std::vector<std::int16_t>>& tracks) {
  constexpr long kPregap = 2 * 75;
  std::ofstream cue(folder + "/" + name + ".cue", std::ios::trunc);
  cue << "REM GENRE \"Demo\"\r\nREM COMMENT \"make_demo_disc\"\r\nPERFORMER \"Tamuro Band\"\r\n"
      << "TITLE \"Demo Album\"\r\n";
  if (layout == "flac") {
    std::vector<std::int16_t> disc;
    cue << "FILE \"" << name << ".flac\" WAVE\r\n";
    long sector = 0;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
      cue << "  TRACK " << trackNumber(t) << " AUDIO\r\n    TITLE \"" << kTitles[t % 12].romanised
          << "\"\r\n";
      if (t > 0) cue << "    INDEX 00 " << tuvo::audio::msfText(sector - kPregap) << "\r\n";
      cue << "    INDEX 01 " << tuvo::audio::msfText(sector) << "\r\n";
      disc.insert(disc.end(), tracks[t].begin(), tracks[t].end());
      sector += long(tracks[t].size() / 2 / tuvo::audio::kSampleFramesPerSector);
    }
    return writeAudioFile(folder + "/" + name + ".flac", SF_FORMAT_FLAC, disc.data(),
                          disc.size() / 2);
  }
  if (layout == "tracks" || layout == "flac-tracks") {
    const bool flac = layout == "flac-tracks";
    for (std::size_t t = 0; t < tracks.size(); ++t) {
      std::string file = name + "-" + trackNumber(t) + (flac ? ".flac" : ".wav");
      if (t == 0) {
        cue << "FILE \"" << file << "\" WAVE\r\n  TRACK 01 AUDIO\r\n    TITLE \""
            << kTitles[0].romanised << "\"\r\n    INDEX 01 00:00:00\r\n";
      } else {
        long before = long(tracks[t - 1].size() / 2 / tuvo::audio::kSampleFramesPerSector);
        cue << "  TRACK " << trackNumber(t) << " AUDIO\r\n    TITLE \"" << kTitles[t % 12].romanised
            << "\"\r\n    INDEX 00 " << tuvo::audio::msfText(before - kPregap) << "\r\nFILE \""
            << file << "\" WAVE\r\n    INDEX 01 00:00:00\r\n";
      }
      if (!writeAudioFile(folder + "/" + file, flac ? SF_FORMAT_FLAC : SF_FORMAT_WAV,
                          tracks[t].data(), tracks[t].size() / 2)) {
        return false;
      }
    }
    return true;
  }
  std::fprintf(stderr, "make_demo_disc: --rip takes flac, tracks or flac-tracks\n");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(
        stderr,
        "usage: %s <image folder> [--catalogue <folder>] [--seconds 15,22,...] [--name demo]\n",
        argv[0]);
    return 2;
  }
  std::string folder = argv[1], catalogue, name = "demo", rip;
  bool address = false;
  std::vector<int> seconds = {23, 31, 18, 36, 27, 15, 40, 21, 33, 25, 29, 38};
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--address") == 0) {
      address = true;
      continue;
    }
    if (i + 1 >= argc) break;
    if (std::strcmp(argv[i], "--catalogue") == 0) catalogue = argv[i + 1];
    if (std::strcmp(argv[i], "--name") == 0) name = argv[i + 1];
    if (std::strcmp(argv[i], "--rip") == 0) rip = argv[i + 1];
    if (std::strcmp(argv[i], "--seconds") == 0) {
      seconds.clear();
      std::stringstream list(argv[i + 1]);
      for (std::string item; std::getline(list, item, ',');) seconds.push_back(std::stoi(item));
    }
    ++i;
  }
  std::filesystem::create_directories(folder);
  std::vector<std::vector<std::int16_t>> tracks;
  std::vector<tuvo::audio::TocTrack> toc;
  long sector = 0;
  for (std::size_t t = 0; t < seconds.size(); ++t) {
    std::vector<std::int16_t> samples =
        address ? addressed(std::size_t(sector) * tuvo::audio::kSampleFramesPerSector, seconds[t])
                : tune(int(t + 1), seconds[t]);
    // Whole sectors: the last one is filled with silence.
    samples.resize((samples.size() / 2 + tuvo::audio::kSampleFramesPerSector - 1) /
                       tuvo::audio::kSampleFramesPerSector * tuvo::audio::kSampleFramesPerSector *
                       2,
                   0);
    toc.push_back({sector + 150, true});
    sector += long(samples.size() / 2 / tuvo::audio::kSampleFramesPerSector);
    tracks.push_back(std::move(samples));
  }
  if (rip.empty()) {
    writeBinImage(folder, name, tracks);
  } else if (!writeRip(folder, name, rip, tracks)) {
    return 1;
  }
  tuvo::audio::DiscLayout disc(1, toc, sector + 150);
  std::string key = tuvo::catalogue::makeDiscKey(tuvo::audio::discTimeOfSectors(disc.discLength()),
                                                 disc.trackCount());
  std::printf("%s/%s.cue: %d tracks, disc key %s\n", folder.c_str(), name.c_str(),
              disc.trackCount(), key.c_str());

  if (catalogue.empty()) return 0;
  std::filesystem::create_directories(catalogue);
  const std::string main = catalogue + "/TUVO.DAT", sub = catalogue + "/TUVO.DA2";
  if (std::filesystem::exists(main) || std::filesystem::exists(sub)) {
    std::printf("keeping the catalogue in %s\n", catalogue.c_str());
    return 0;
  }
  using tuvo::text::literal;
  tuvo::ini::PrivateProfile profile;
  profile.writeString(main, key, "Title", literal("デモ・アルバム"));
  profile.writeString(main, key, "AR", literal("たむろバンド"));
  profile.writeString(sub, key, "Title", "Demo Album");
  profile.writeString(sub, key, "AR", "Tamuro Band");
  for (int t = 1; t <= disc.trackCount(); ++t) {
    char number[24];
    std::snprintf(number, sizeof number, "%02d", t);
    const TrackTitles& titles = kTitles[(t - 1) % 12];
    profile.writeString(main, key, number, literal(titles.japanese));
    profile.writeString(sub, key, number, titles.romanised);
  }
  std::printf("catalogue written to %s\n", catalogue.c_str());
  return 0;
}
