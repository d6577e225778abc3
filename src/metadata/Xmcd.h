// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// xmcd files, the text entries of CDDB: what gnudb answers to a read, what local CDDB folders
// hold (as other Linux CD programs keep them), and what the cache keeps of every answer.

#include <optional>
#include <string>

#include "metadata/DiscTitles.h"

namespace tuvo::metadata {

// The titles of an xmcd entry (UTF-8; an entry that is not valid UTF-8 is read as Latin-1, as
// old freedb entries were). "DTITLE=Artist / Title"; lines of the same key continue each other.
DiscTitles titlesFromXmcd(const std::string& text, const std::string& source);

// An xmcd entry of the titles, for the cache.
std::string xmcdOf(const DiscTitles& titles, const std::string& freedbId,
                   const std::string& cddbQuery);

}  // namespace tuvo::metadata
