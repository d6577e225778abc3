// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// gnudb's replies (the CDDB protocol, level 6, over HTTP) as the lookup reads them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tuvo::metadata {

struct GnudbQueryReply {
  std::vector<std::pair<std::string, std::string>> matches;  // category and disc id, in order
  std::optional<std::string> problem;  // the server's status line when it is an error
};

// A reply to "cddb query": 200 (one exact match), 210 or 211 (a list ending in "."), 202 (no
// match: no problem), anything else the problem.
GnudbQueryReply readGnudbQueryReply(const std::string& body);

// The xmcd entry of a reply to "cddb read" (210 and the entry up to its "."), or nothing.
std::optional<std::string> entryOfGnudbRead(const std::string& body);

}  // namespace tuvo::metadata
