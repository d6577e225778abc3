// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The titles in an answer of MusicBrainz's web service (ws/2, JSON) to a disc id.

#include <string>
#include <vector>

#include "metadata/DiscTitles.h"

namespace tuvo::metadata {

// One candidate a release, each with the titles of the medium that holds the disc; a release
// none of whose media holds it is left out.
std::vector<DiscTitles> titlesFromMusicBrainz(const std::string& json, const std::string& discId);

// For an answer to a lookup by table of contents, whose media are only like the disc: one
// candidate a release that has a medium of the disc's number of tracks whose every track is
// within a few seconds of the disc's (trackSeconds, track 1 first); never another medium.
std::vector<DiscTitles> titlesFromMusicBrainzByToc(const std::string& json,
                                                   const std::vector<double>& trackSeconds);

// The disc's track lengths in seconds from its table of contents as MusicBrainz takes it
// ("first last lead-out offsets...", in sectors); empty when it is not one.
std::vector<double> trackSecondsOfToc(const std::string& toc);

}  // namespace tuvo::metadata
