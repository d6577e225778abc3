// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A local file as a URL, for the desktop (MPRIS's mpris:artUrl).

#include <string>

namespace tuvo::files {

// "file:///..." for a path made absolute, its bytes outside the unreserved ones and '/'
// escaped as %XX, so that spaces and Japanese names survive.
std::string fileUrl(const std::string& path);

}  // namespace tuvo::files
