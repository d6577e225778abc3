// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time per minute of audio: the player's drive playing a disc image into the sound server,
// beside pacat playing the same samples, in the same run. Needs a running sound server
// (scripts/bench-sound starts one with a null sink, which plays in real time).
//
//   sound_cpu [seconds of audio, default 20]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "audio/device/MediaPlayer.h"
#include "audio/drives/ImageDrive.h"

namespace {

double cpuSeconds(const rusage& usage) {
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double selfCpu() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return cpuSeconds(usage);
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  std::string folder =
      (std::filesystem::temp_directory_path() / ("tuvo-bench-sound-" + std::to_string(getpid())))
          .string();
  std::string make = std::string(TUVO_TOOL) + " '" + folder + "' --seconds " +
                     std::to_string(seconds) + ",2 --name disc >/dev/null";
  if (std::system(make.c_str()) != 0) return 1;

  auto sink = tuvo::audio::makeSoundServerSink();
  double before = selfCpu();
  auto start = std::chrono::steady_clock::now();
  {
    tuvo::audio::MediaPlayer player(
        std::make_shared<tuvo::audio::ImageDrive>(folder + "/disc.cue", std::move(sink)));
    player.open();

    player.setPlayFrom(1);
    player.play();
    while ((player.statusPosition() & 0xFF) == 1 &&
           player.statusMode() == tuvo::audio::MCI_MODE_PLAY) {
      std::this_thread::sleep_for(std::chrono::seconds(1));  // the panel asks once a second
    }
    player.stop();
  }
  double ours = selfCpu() - before;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // The same samples, raw, through pacat.
  std::ifstream bin(folder + "/disc.bin", std::ios::binary);
  std::string raw((std::istreambuf_iterator<char>(bin)), std::istreambuf_iterator<char>());
  raw.resize(std::size_t(seconds) * 44100 * 4);
  std::ofstream(folder + "/track.raw", std::ios::binary) << raw;
  pid_t child = fork();
  if (child == 0) {
    std::string file = folder + "/track.raw";
    execlp("pacat", "pacat", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
           file.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  rusage pacatUsage{};
  wait4(child, &status, 0, &pacatUsage);
  double pacat = cpuSeconds(pacatUsage);
  std::filesystem::remove_all(folder);

  double perMinute = 60.0 / seconds;
  std::printf("audio %d s (played in %.1f s)\n", seconds, wall);
  std::printf("tuvo32 drive: %.1f ms CPU per minute of audio\n", ours * perMinute * 1000);
  std::printf("pacat:        %.1f ms CPU per minute of audio\n", pacat * perMinute * 1000);
  std::printf("ratio:        %.2f\n", pacat > 0 ? ours / pacat : 0.0);
  return 0;
}
