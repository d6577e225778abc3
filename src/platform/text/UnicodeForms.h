// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unicode's own knowledge of which characters stand for which: the compatibility forms of a
// character (full width to half, ligatures apart) and its letters without their accents.

#include <string>
#include <string_view>
#include <vector>

namespace tuvo::text {

// The UTF-8 characters of a text, one string each (a byte that is not UTF-8 stands alone).
std::vector<std::string> utf8Characters(std::string_view utf8);

// The code point of one UTF-8 character.
char32_t codePointOf(std::string_view utf8Character);

// Other ways to write one character, nearest first: its compatibility form, that form without
// accents, its decomposition without accents. Forms equal to the character are left out.
std::vector<std::string> compatibilityForms(std::string_view utf8Character);

}  // namespace tuvo::text
