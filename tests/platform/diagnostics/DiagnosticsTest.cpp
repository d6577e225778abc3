// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A problem is said in one line, what it concerns first; a collecting reporter keeps what any
// thread tells it.
#include <gtest/gtest.h>

#include <thread>

#include "platform/diagnostics/Diagnostics.h"

namespace tuvo::diagnostics {
namespace {

TEST(DiagnosticsTest, AProblemIsOneLineWithWhatItConcernsFirst) {
  EXPECT_EQ(lineOf({Severity::Warning, "/dev/sr0", "cannot open the CD drive"}),
            "tuvo32: /dev/sr0: cannot open the CD drive");
  EXPECT_EQ(lineOf({Severity::Note, "", "a sound server answers again; the sound is back"}),
            "tuvo32: a sound server answers again; the sound is back");
}

TEST(DiagnosticsTest, ACollectingReporterKeepsWhatEveryThreadSays) {
  Collected collected;
  std::thread([&] { collected.warn("disc.cue", "not a disc image it can read"); }).join();
  collected.note("", "the sound is back");
  ASSERT_EQ(collected.problems().size(), 2u);
  EXPECT_EQ(collected.problems()[0].severity, Severity::Warning);
  EXPECT_EQ(collected.text(),
            "tuvo32: disc.cue: not a disc image it can read\ntuvo32: the sound is back\n");
}

}  // namespace
}  // namespace tuvo::diagnostics
