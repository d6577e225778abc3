// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The disc's picture, for the desktop's media controls: where a rip or an image keeps it.

#include <string>

#include "audio/disc/DiscSnapshot.h"

namespace tuvo::metadata {

// The first found of: a picture beside the sheet, named as rippers and taggers name it (cover,
// folder, front, albumart; .jpg, .jpeg or .png; in any letter case); the front cover in one of
// a rip's FLAC files, written once to cacheFolder (named by the disc's key) so that the desktop
// can open it, and found there from then on; what the Cover Art Archive gave for the disc, kept
// there under the same name (asked only for a disc without a picture of its own). A file counts
// only when it starts as a JPEG or PNG picture does. The path, or "" for none.
std::string localCoverArt(const audio::DiscSnapshot& disc, const std::string& discKey,
                          const std::string& cacheFolder);
// Where the pictures kept from FLAC files go: $XDG_CACHE_HOME/tuvo32/covers.
std::string coverCacheFolder();

}  // namespace tuvo::metadata
