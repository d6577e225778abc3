// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text codes titles come in from discs and databases, turned into UTF-8.

#include <string>
#include <string_view>

namespace tuvo::metadata {

bool isValidUtf8(std::string_view text);
std::string latin1ToUtf8(std::string_view bytes);

}  // namespace tuvo::metadata
