// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a text is a cue sheet at all, before a library's parser is given it: the parsers
// complain on standard error once for every character they cannot read, and guess at data
// files a text never named.

#include <optional>
#include <string>
#include <string_view>

namespace tuvo::audio {

// What is wrong with the sheet called name, in one line with the first fault's line number
// ("disc.cue line 3: not a cue sheet command (\"hello\")"); nothing when every line is a
// command of a cue sheet and it names a file and a track.
std::optional<std::string> cueSheetProblem(const std::string& name, std::string_view text);

}  // namespace tuvo::audio
