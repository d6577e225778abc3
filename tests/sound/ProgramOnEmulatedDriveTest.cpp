// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a CD drive, as a user meets it: its window on an X server, the emulated
// drive preloaded under libcdio's own driver, the mouse on the panel and the sound on the test
// sound server.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "drive/EmulatedDrive.h"
#include "sound/PipeReader.h"
#include "support/DemoDisc.h"
#include "support/RequiredServer.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "support/XServer.h"

namespace tuvo::testing {
namespace {

using namespace std::chrono_literals;
using emulated::DriveCall;
using emulated::EmulatedDrive;

// Where the panel has its Play and Eject buttons.
constexpr int kPlayX = 106, kEjectX = 226, kTransportY = 111;

// Waits up to `within` for a logged call that satisfies `wanted`.
template <typename Wanted>
bool logged(const EmulatedDrive& drive, Wanted wanted, std::chrono::seconds within) {
  for (auto deadline = std::chrono::steady_clock::now() + within;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(50ms)) {
    for (const DriveCall& call : drive.log()) {
      if (wanted(call)) return true;
    }
  }
  return false;
}

TEST(ProgramOnEmulatedDrive, TheDiscLoadsPlaysBitExactAndEjects) {
  const char* pipe = std::getenv("TUVO_TEST_PIPE");
  TUVO_REQUIRE_SERVER(pipe, "no test sound server");
  XServer x;
  TUVO_REQUIRE_SERVER(x.running(), "no Xvfb and xdotool");
  PipeReader reader(pipe);
  ASSERT_TRUE(reader.ok());
  TempFolder folder;
  makeDemoDisc(folder.path(), "--seconds 3,4,3 --address --name disc");
  EmulatedDrive drive(folder.file("drive"), false);
  drive.insertDisc(folder.file("disc.cue"));

  std::vector<std::string> environment = drive.programEnvironment();
  environment.insert(environment.end(),
                     {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", "TUVO_CDAUDIO=/dev/sr0"});
  RunningProgram program(folder, {"--catalogue", folder.path()}, environment);
  std::string window = x.windowOf(program.pid());
  ASSERT_FALSE(window.empty()) << program.errorsSoFar();
  // The disc loads: its table of contents is read to the lead-out.
  ASSERT_TRUE(logged(
      drive,
      [](const DriveCall& call) {
        return call.call == "ioctl CDROMREADTOCENTRY" && call.detail == "track 170" &&
               call.result == "0";
      },
      10s))
      << program.errorsSoFar();
  // The deck takes it up at its next one-second poll.
  std::this_thread::sleep_for(1500ms);

  reader.drain();
  ASSERT_TRUE(x.click(window, kPlayX, kTransportY));
  std::string heard = reader.readFrom(addressBytes(0, 1024), 2 * 44100 * 4, 20 * kBytesPerSecond);
  ASSERT_FALSE(heard.empty()) << "no sound from the disc";
  EXPECT_TRUE(heard == addressBytes(0, 2 * 44100)) << "the samples heard are not the disc's";

  ASSERT_TRUE(x.click(window, kEjectX, kTransportY));
  EXPECT_TRUE(logged(
      drive,
      [](const DriveCall& call) {
        bool ejects = call.call == "ioctl CDROMEJECT" ||
                      (call.call == "ioctl CDROM_SEND_PACKET START_STOP_UNIT" &&
                       call.detail.find("loej") != std::string::npos);
        return ejects && call.result == "0";
      },
      10s))
      << "the tray did not open";

  program.send(SIGTERM);
  Finished finished = program.wait(20s);
  EXPECT_EQ(finished.exitStatus, 0) << finished.err;
}

}  // namespace
}  // namespace tuvo::testing
