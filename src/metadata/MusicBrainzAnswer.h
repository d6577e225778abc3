// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The titles in an answer of MusicBrainz's web service (ws/2, JSON) to a disc id.

#include <string>
#include <vector>

#include "metadata/DiscTitles.h"

namespace metadata {

// One candidate a release, each with the titles of the medium that holds the disc; a release
// none of whose media holds it is left out.
std::vector<DiscTitles> titlesFromMusicBrainz(const std::string& json, const std::string& discId);

}  // namespace metadata
