// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a text is a cue sheet at all, before a library's parser is given it: the parsers
// complain on standard error once for every character they cannot read, and guess at data
// files a text never named.

#include <string>
#include <string_view>

#include "platform/diagnostics/Result.h"

namespace tuvo::audio {

// Whether the sheet called name is a cue sheet: every line a command of one, a file and a track
// named. Else what is wrong with it, about its first faulty line ("disc.cue line 3": "not a cue
// sheet command (\"hello\")"), or about the sheet ("disc.cue": "not a cue sheet (it names no
// FILE)").
diagnostics::Result<> checkCueSheet(const std::string& name, std::string_view text);

}  // namespace tuvo::audio
