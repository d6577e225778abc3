// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The model's tests run without any application or window: the player stands on its clock, its
// drive and its catalogue alone.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("LANGUAGE");
  return RUN_ALL_TESTS();
}
