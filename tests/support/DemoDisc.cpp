// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DemoDisc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/device/MediaPlayer.h"

namespace tuvo::testing {

void makeDemoDisc(const std::string& folder, const std::string& arguments) {
  // The shell splits arguments into separate options because they go in bare, while folder is in
  // single quotes and so must contain none.
  std::string command =
      std::string(TUVO_BINARY_DIR "/make_demo_disc '") + folder + "' " + arguments + " >/dev/null";
  // A failure is recorded but does not return, so the calling test goes on.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

bool waitUntilStopped(audio::MediaPlayer& player) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // Any mode other than play ends the wait, a pause included.
  while (player.statusMode() == audio::MCI_MODE_PLAY) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace tuvo::testing
