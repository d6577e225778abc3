// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a server or a file said, made fit to show the user: a server can answer anything, of any
// length, with any bytes in it.

#include <string>
#include <string_view>

namespace tuvo::metadata {

constexpr std::size_t kExcerptLength = 100;

// The first line of said, cut to about kExcerptLength characters (never inside a UTF-8
// character) with "…" where it was cut, and every control character shown as \xNN.
std::string excerptOf(std::string_view said);

}  // namespace tuvo::metadata
