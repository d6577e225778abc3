// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A table of contents made into the disc's layout, as drives and images report it, lying ones
// included: what is refused, what is played, and what the disc keeps of what it reports.
#include <gtest/gtest.h>

#include "audio/drives/CdioToc.h"

namespace tuvo::audio {
namespace {

ReadToc drive(std::vector<TocTrack> tracks, long leadOut, int first = 1) {
  return ReadToc{first, std::move(tracks), leadOut, std::nullopt, true};
}

TEST(TableOfContents, WhatIsRefusedAndWhatIsPlayed) {
  const struct {
    const char* name;
    ReadToc toc;
    const char* refused;       // what the problem says, when it is refused
    std::vector<bool> played;  // each track's, when not refused
    long discLength;
  } cases[] = {
      {"a disc", drive({{150}, {300}}, 450), nullptr, {true, true}, 299},
      {"starts that go backwards", drive({{300}, {150}}, 450), "makes no sense", {}, 0},
      {"a start before the disc", drive({{-5}, {150}}, 450), "makes no sense", {}, 0},
      // A drive's header may name tracks up to 255.
      {"track numbers past 99", drive({{150}, {300}}, 450, 99), "past 99", {}, 0},
      {"no tracks", drive({}, 450), "lists no tracks", {}, 0},
      {"a lead-out inside track 1", drive({{150}, {300}}, 200), nullptr, {true, false}, 49},
      // The lead-out before the first track: nothing to play, and no length (not a negative one).
      {"a lead-out before the disc", drive({{150}, {300}}, 0), nullptr, {false, false}, 0},
      {"an image cut short",
       ReadToc{1, {{150}, {300}}, 200, std::nullopt, false},
       "cut short",
       {},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const diagnostics::Result<TrustedToc> checked = layoutFromToc(c.toc);
    ASSERT_EQ(checked.ok(), c.refused == nullptr);
    if (!checked) {
      EXPECT_NE(checked.problem().what.find(c.refused), std::string::npos)
          << checked.problem().what;
      continue;
    }
    const DiscLayout* disc = &checked->layout;
    for (int t = 1; t <= disc->lastTrack(); ++t) {
      EXPECT_EQ(disc->isAudio(t), c.played[std::size_t(t - 1)]) << t;
      EXPECT_GE(disc->trackLength(t), 0) << t;
      EXPECT_LE(disc->end(t), disc->leadOut()) << t;
    }
    EXPECT_EQ(disc->discLength(), c.discLength);
    EXPECT_EQ(disc->trackCount(), int(c.toc.tracks.size()));  // as the drive reports it
  }
}

}  // namespace
}  // namespace tuvo::audio
