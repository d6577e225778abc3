// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Titles from elsewhere in the code the catalogue keeps them in. What code page 932 cannot hold
// is never changed unseen: each such character is replaced by the nearest one it can hold
// (é by e, a full-width form by its code page 932 form), and the text says that it was.

#include <string>

namespace tuvo::metadata {

struct FittedText {
  std::string cp932;     // the bytes to store
  std::string utf8;      // the same text, to show
  bool changed = false;  // a character had to be replaced
};

FittedText fitToCp932(const std::string& utf8);

// The text in code page 932 with each character it cannot hold written as its code point
// ("Caf<U+00E9>"), to show the user what would be replaced.
std::string cp932ShowingCodePoints(const std::string& utf8);

}  // namespace tuvo::metadata
