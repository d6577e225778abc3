// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the catalogue files live.

#include <optional>
#include <string>

namespace tuvo::catalogue {

// The folder (ending in "/") of TUVO.DAT and TUVO.DA2: the one given on the command line; else
// the program's own folder when either file is already there (a portable copy, the build
// tree); else $XDG_DATA_HOME/tuvo32/, by default ~/.local/share/tuvo32/.
std::string catalogueFolder(const std::optional<std::string>& chosen,
                            const std::string& programFolder);

// The folder of the running executable, from /proc/self/exe, with its trailing "/".
std::string programFolder();

// Creates the folder and those above it that are missing, private to the user as the XDG
// rules ask. False when it cannot be made.
bool createFolder(const std::string& folder);

}  // namespace tuvo::catalogue
