// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Some albums hide a song in the first track's pregap, before its index 01 ("hidden track one
// audio"): on a drive the first track then starts after the disc's first sector, in a cue sheet
// the first track has an INDEX 00 well before its INDEX 01. A pregap of silence is no song.

#include "audio/disc/DiscLayout.h"
#include "audio/disc/SectorRead.h"

namespace tuvo::audio {

// Marks the disc's hidden track when the first track is audio with a pregap of at least a
// second before its index 01 in which something is heard (read through read, at most its first
// minute). Nothing changes for a disc without one.
void findHiddenTrack(DiscLayout& disc, const SectorReader& read);

}  // namespace tuvo::audio
