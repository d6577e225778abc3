// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program starts the ui platform once (offscreen, no display needed), with the error
// box recording what it would show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/widgets/Application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Names for screen readers in English, whatever the machine's language; a test that wants
  // another installs its translation itself.
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  // The sound tests run once on the run's PulseAudio and once on its PipeWire session.
  if (const char* server = std::getenv("TUVO_TEST_SOUND_SERVER");
      server && std::string(server) == "pipewire") {
    const char* runtime = std::getenv("TUVO_TEST_PIPEWIRE_RUNTIME");
    const char* pipe = std::getenv("TUVO_TEST_PIPEWIRE_PIPE");
    if (runtime && pipe) {
      setenv("PULSE_SERVER", (std::string("unix:") + runtime + "/pulse/native").c_str(), 1);
      setenv("TUVO_TEST_PIPE", pipe, 1);
    } else {
      unsetenv("TUVO_TEST_PIPE");  // no PipeWire session: the tests say so
    }
  }
  tuvo::widgets::Application application(argc, argv, tuvo::diagnostics::standardError());
  application.setRecordMessages(true);
  return RUN_ALL_TESTS();
}
