// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every test program starts the ui platform once (offscreen, no display needed), with the error
// box recording what it would show.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/widgets/Application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Names for screen readers in English, whatever the machine's language; a test that wants
  // another installs its translation itself.
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  tuvo::widgets::Application application(argc, argv);
  application.setRecordMessages(true);
  return RUN_ALL_TESTS();
}
