// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file a sheet's FILE line names, as rips are copied between systems: the name as written
// first; then, where it holds backslashes and no such file exists, with the backslashes read as
// folder separators (a sheet written on Windows); then each part of the name matched without
// regard to letter case where exactly one entry of its folder matches (Windows file systems
// ignore case, so the sheet and the files may disagree).

#include <string>

namespace tuvo::files {

// The path of the file name names, relative names taken from folder. When nothing matches, the
// name as written, so that a message about it names what the sheet says.
std::string sheetFilePath(const std::string& folder, const std::string& name);

}  // namespace tuvo::files
