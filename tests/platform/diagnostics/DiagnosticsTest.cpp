// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Problems reach the sink main hands in, said as standard error shows them, from any thread; a
// sink that is let go of hands the problems back to the one before.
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

TEST(DiagnosticsTest, ProblemsGoToTheSinkInPlaceAndBackToTheOneBeforeIt) {
  std::vector<Problem> outer;
  Sink before = setSink([&](const Problem& problem) { outer.push_back(problem); });
  {
    Collected collected;
    std::thread([] { warn("disc.cue", "not a disc image it can read"); }).join();
    note("", "the sound is back");
    ASSERT_EQ(collected.problems().size(), 2u);
    EXPECT_EQ(collected.problems()[0].severity, Severity::Warning);
    EXPECT_EQ(collected.text(),
              "tuvo32: disc.cue: not a disc image it can read\ntuvo32: the sound is back\n");
    EXPECT_TRUE(outer.empty());
  }
  warn("", "after");
  setSink(std::move(before));
  ASSERT_EQ(outer.size(), 1u);
  EXPECT_EQ(outer[0].what, "after");
}

}  // namespace
}  // namespace tuvo::diagnostics
