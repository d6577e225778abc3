// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real player natively on a Wayland compositor (a headless Weston that the test run
// starts, without XWayland): it starts and stays up, its window is the panel's size and cannot
// be resized, a place stored under X11 survives, and SIGTERM closes it as End does.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <regex>
#include <thread>

#include "support/RequiredServer.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

namespace tuvo::testing {
namespace {

// What the player asked of the compositor, from Wayland's own protocol log.
bool asked(const std::string& log, const std::string& request) {
  return log.find(request) != std::string::npos;
}

TEST(WaylandSession, ThePanelRunsNativelyAndKeepsTheStoredPlace) {
  const char* compositor = std::getenv("TUVO_TEST_WAYLAND_DISPLAY");
  TUVO_REQUIRE_SERVER(compositor, "no test compositor (a headless Weston)");
  TempFolder run;
  // The place a session under X11 stored.
  writeFile(run.file("TUVO.DAT"), "[System]\r\nTop=40\r\nLeft=50\r\n");
  RunningProgram program(run, {"sim:30,40", "--catalogue", run.path()},
                         {"DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE=wayland",
                          std::string("WAYLAND_DISPLAY=") + compositor, "WAYLAND_DEBUG=client",
                          "TUVO_CDAUDIO", "DBUS_SESSION_BUS_ADDRESS=disabled:"});
  ASSERT_TRUE(program.catches(SIGTERM, std::chrono::seconds(20)));
  // Up until the compositor has configured the window and been given its first picture.
  std::string log;
  for (int i = 0; i < 200 && !asked(log, "create_buffer("); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    log = program.errorsSoFar();
  }
  program.send(SIGTERM);
  Finished finished = program.wait(std::chrono::seconds(20));
  EXPECT_EQ(finished.exitStatus, 0) << finished.err.substr(0, 2000);

  const std::string& said = finished.err;
  EXPECT_TRUE(asked(said, "set_app_id(\"io.github.tuvo32\")"));
  // Fixed at the panel's size: nothing to maximise or resize.
  EXPECT_TRUE(asked(said, "set_min_size(344, 130)"));
  EXPECT_TRUE(asked(said, "set_max_size(344, 130)"));
  EXPECT_TRUE(asked(said, "set_window_geometry(0, 0, 344, 130)"));
  EXPECT_TRUE(
      std::regex_search(said, std::regex(R"(create_buffer\(new id wl_buffer@\d+, \d+, 344, 130,)")))
      << "no 344×130 picture of the panel";
  EXPECT_FALSE(asked(said, "set_maximized"));
  EXPECT_FALSE(asked(said, "Protocol error"));
  EXPECT_EQ(readFile(run.file("TUVO.DAT")), "[System]\r\nTop=40\r\nLeft=50\r\n");
}

}  // namespace
}  // namespace tuvo::testing
