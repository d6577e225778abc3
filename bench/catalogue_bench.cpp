// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogue access on a large catalogue: 10,000 discs of 12 to 50 tracks, Japanese titles in
// the second file. Measures loading a 50-track disc (3N+6 reads, as a disc load makes them),
// storing a whole title set (N+3 values in one write) beside storing one title, and one full
// read and parse of both files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "catalogue/CatalogueRules.h"
#include "platform/ini/IniDocument.h"
#include "platform/ini/PrivateProfile.h"
#include "platform/text/Cp932.h"

namespace {

struct Catalogue {
  std::string folder;
  std::string file0, file1;
  std::string key50;  // a disc of 50 tracks
};

std::string twoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2d", n);
  return text;
}

const Catalogue& catalogue() {
  static Catalogue made = [] {
    Catalogue c;
    c.folder = (std::filesystem::temp_directory_path() /
                ("tuvo-bench-catalogue-" + std::to_string(getpid())))
                   .string();
    std::filesystem::create_directories(c.folder);
    c.file0 = c.folder + "/TUVO.DAT";
    c.file1 = c.folder + "/TUVO.DA2";
    std::mt19937 random(32);
    std::string text0, text1;
    const std::string japanese = tuvo::text::literal("最初のアルバムの曲");
    for (int disc = 0; disc < 10000; ++disc) {
      int tracks = disc == 5000 ? 50 : 12 + int(random() % 39);
      std::string key = tuvo::catalogue::makeDiscKey(std::uint32_t(random() & 0x3B3B3B), tracks);
      if (disc == 5000) c.key50 = key;
      text0 += "[" + key + "]\r\nTitle=Album " + std::to_string(disc) + "\r\nAR=Band\r\n";
      text1 += "[" + key + "]\r\nTitle=" + japanese + "\r\nAR=" + japanese + "\r\n";
      for (int t = 1; t <= tracks; ++t) {
        text0 += twoDigits(t) + "=S\r\n";
        text1 += twoDigits(t) + "=" + japanese + std::to_string(t) + "\r\n";
      }
      text0 += "TM=" + std::string(std::size_t(2 * (tracks + 1)), 'M') + "\r\nPR=0102030405\r\n";
      text1 += "[" + key + "x]\r\n01=0F1403000000000000000000\r\n";
    }
    std::ofstream(c.file0, std::ios::binary) << text0;
    std::ofstream(c.file1, std::ios::binary) << text1;
    return c;
  }();
  return made;
}

// The reads of one disc load; a cold load starts with a profile that has parsed nothing yet, as
// the first load after the program starts does.
void loadDisc(benchmark::State& state, bool cold) {
  const Catalogue& c = catalogue();
  tuvo::ini::PrivateProfile warm;
  const std::string absent = tuvo::text::absentMarker();
  for (auto _ : state) {
    tuvo::ini::PrivateProfile fresh;
    tuvo::ini::PrivateProfile& profile = cold ? fresh : warm;
    for (int set = 0; set <= 1; ++set) {
      const std::string& file = set == 0 ? c.file0 : c.file1;
      for (int i = 0; i <= 51; ++i) {
        std::string key = i == 0 ? "Title" : i == 51 ? "AR" : twoDigits(i);
        benchmark::DoNotOptimize(profile.readString(file, c.key50, key, absent));
      }
    }
    for (int t = 1; t <= 50; ++t) {
      benchmark::DoNotOptimize(profile.readString(c.file1, c.key50 + "x", twoDigits(t), absent));
    }
    benchmark::DoNotOptimize(profile.readString(c.file0, c.key50, "PR", absent));
    benchmark::DoNotOptimize(profile.readString(c.file0, c.key50, "TM", absent));
  }
  state.counters["reads"] = 3 * 50 + 6;
}

void LoadFiftyTrackDiscCold(benchmark::State& state) {
  loadDisc(state, true);
}
void LoadFiftyTrackDiscWarm(benchmark::State& state) {
  loadDisc(state, false);
}
BENCHMARK(LoadFiftyTrackDiscCold)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFiftyTrackDiscWarm)->Unit(benchmark::kMillisecond);

void FullParseOfBothFiles(benchmark::State& state) {
  const Catalogue& c = catalogue();
  for (auto _ : state) {
    for (const std::string& path : {c.file0, c.file1}) {
      std::ifstream in(path, std::ios::binary);
      std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      benchmark::DoNotOptimize(tuvo::ini::IniDocument::parse(bytes));
    }
  }
  state.counters["file0_MB"] = double(std::filesystem::file_size(c.file0)) / 1e6;
}
BENCHMARK(FullParseOfBothFiles)->Unit(benchmark::kMillisecond);

// Storing a whole title set is one action: its 53 values go through one write, as the title
// editor stores them.
void StoreWholeTitleSet(benchmark::State& state) {
  const Catalogue& c = catalogue();
  tuvo::ini::PrivateProfile profile;
  int round = 0;
  for (auto _ : state) {
    std::string suffix = std::to_string(round++ % 2);
    std::vector<tuvo::ini::Assignment> values{{c.key50, "Title", "Album " + suffix}};
    for (int t = 1; t <= 50; ++t) values.push_back({c.key50, twoDigits(t), "Song " + suffix});
    values.push_back({c.key50, "AR", "Band " + suffix});
    values.push_back({c.key50, "TM", std::string(102, 'N')});
    profile.writeStrings(c.file0, values);
  }
  state.counters["values"] = 50 + 3;
}
BENCHMARK(StoreWholeTitleSet)->Unit(benchmark::kMillisecond)->Iterations(10);

void StoreOneTitle(benchmark::State& state) {
  const Catalogue& c = catalogue();
  tuvo::ini::PrivateProfile profile;
  int round = 0;
  for (auto _ : state) {
    profile.writeString(c.file0, c.key50, "07", "Song " + std::to_string(round++ % 2));
  }
}
BENCHMARK(StoreOneTitle)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
