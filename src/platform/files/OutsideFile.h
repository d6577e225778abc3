// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files that come from outside (sheets, image data, rip audio, CD-Text packs, CDDB entries):
// only regular files are opened, so a FIFO, a socket or a device named like a sheet can never
// block the player, and files read whole have a cap on their size.

#include <cstddef>
#include <string>

#include "platform/diagnostics/Result.h"

namespace tuvo::files {

// Caps far above anything real: a cue sheet of 99 tracks with CD-Text is a few KB, a disc's
// CD-Text packs at most 36 KB, an xmcd entry rarely more than 20 KB.
constexpr std::size_t kMostSheetBytes = 1 << 20;
constexpr std::size_t kMostCdTextFileBytes = 1 << 20;
constexpr std::size_t kMostXmcdBytes = 1 << 20;

// Whether path can be opened as a regular file; the problem, about the path, when it cannot
// ("a FIFO, not a regular file", "missing"). Never blocks on what the path names.
diagnostics::Result<> regularFile(const std::string& path);

// The whole of a regular file of at most maxBytes; for anything else, the problem with it
// (about the path).
diagnostics::Result<std::string> readWholeFile(const std::string& path, std::size_t maxBytes);

}  // namespace tuvo::files
