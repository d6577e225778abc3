// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Local CDDB folders, as other Linux CD programs keep them: one xmcd file per disc, named by
// its freedb id, in a folder per category (rock/8a0b6c0c) or in the folder itself. Our cache
// of the databases' answers is such a folder too.

#include <string>
#include <vector>

#include "metadata/DiscTitles.h"

namespace tuvo::metadata {

// Every entry for the disc in the folders, each labelled with source and its category. An
// entry that is not a regular file or is beyond all reason in size is left out, and problems
// says so.
std::vector<DiscTitles> findInCddbFolders(const std::vector<std::string>& folders,
                                          const std::string& freedbId, const std::string& source,
                                          std::vector<std::string>& problems);

// Keeps an answer: <folder>/<category>/<freedb id>, written whole or not at all.
bool keepInCache(const std::string& cacheFolder, const std::string& category,
                 const std::string& freedbId, const std::string& xmcd);

}  // namespace tuvo::metadata
