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
  tuvo::widgets::Application application(argc, argv);
  application.setRecordMessages(true);
  return RUN_ALL_TESTS();
}
