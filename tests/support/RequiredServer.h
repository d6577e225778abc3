// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test that needs a server of the test run (a sound server, a bus daemon, a compositor)
// fails when it is missing and scripts/test asked for every server; run by hand without it,
// the test is skipped and says why.

#include <gtest/gtest.h>

#include <cstdlib>

#define TUVO_REQUIRE_SERVER(available, why)                          \
  do {                                                               \
    if (!(available)) {                                              \
      if (std::getenv("TUVO_TEST_REQUIRE_SERVERS")) FAIL() << (why); \
      GTEST_SKIP() << (why) << " (scripts/test starts one)";         \
    }                                                                \
  } while (false)
