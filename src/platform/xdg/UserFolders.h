// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's folders as the XDG base directory rules give them: a relative path in an XDG
// variable is invalid and ignored.

#include <string>

namespace tuvo::xdg {

// $HOME, else the user's entry in the password database, else "/".
std::string homeFolder();
// $XDG_DATA_HOME, by default ~/.local/share.
std::string dataHome();
// $XDG_CACHE_HOME, by default ~/.cache.
std::string cacheHome();

}  // namespace tuvo::xdg
