// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Each sound test begins with a test server that answers, whatever the test before did to it: a
// server found dead is started again (as a desktop's service manager restarts a sound server
// that died), and that is said, so one test's dead server fails that test alone and not every
// test after it. Debian 12's PipeWire pulse service now and then crashes (a null stream in its
// stream_process, seen in the kernel's log; in CI once, in the test that stops it and gives it
// back).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace tuvo::testing {

inline bool onPipeWire() {
  const char* server = std::getenv("TUVO_TEST_SOUND_SERVER");
  return server && std::string(server) == "pipewire";
}

inline bool testServerAnswers() {
  // PULSE_SERVER names the PipeWire session's service when the tests run there.
  return std::system("timeout 5 pactl info >/dev/null 2>&1") == 0;
}

// Starts the test server again, as a desktop's service manager does when its sound server died;
// whether it answers then.
inline bool restartTestServer() {
  return std::system("bash -c 'source " TUVO_SOURCE_DIR
                     "/scripts/sound-server.sh && restart_test_sound_server'") == 0 &&
         testServerAnswers();
}

inline ::testing::AssertionResult aTestServerAnswers() {
  // A test run again where the client library is hidden cannot ask (pactl needs the library);
  // the run it came from asked.
  if (std::getenv("TUVO_TEST_CLIENT_LIBRARY_HIDDEN")) return ::testing::AssertionSuccess();
  if (testServerAnswers()) return ::testing::AssertionSuccess();
  std::cerr << "tuvo32 tests: the test sound server did not answer at the start of this test "
               "(a test before left it dead); starting it again\n";
  if (restartTestServer()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the test sound server is dead and did not start again";
}

}  // namespace tuvo::testing
