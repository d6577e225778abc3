// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A local file as a URL, for the desktop (MPRIS's mpris:artUrl), and URL escapes undone.

#include <optional>
#include <string>
#include <string_view>

namespace tuvo::files {

// "file:///..." for a path made absolute, its bytes outside the unreserved ones and '/'
// escaped as %XX, so that spaces and Japanese names survive.
std::string fileUrl(const std::string& path);

// Text with its %XX escapes undone; nothing when an escape is cut short or not hexadecimal, or
// when it hides a NUL byte.
std::optional<std::string> percentDecoded(std::string_view text);

}  // namespace tuvo::files
