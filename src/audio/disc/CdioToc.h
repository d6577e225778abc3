// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A disc's table of contents as libcdio reads it, from a drive or from an image.

#include <cdio/cdio.h>

#include <optional>

#include "audio/disc/DiscLayout.h"

namespace tuvo::audio {

enum class TocFault { None, NoTracks, OutOfOrder };

// The disc's layout; nothing, and why, when it has no tracks, or tracks that start before the
// disc or not after the one before them (a damaged image, a drive that misreads).
std::optional<DiscLayout> readTableOfContents(CdIo_t* cdio, TocFault& fault);

}  // namespace tuvo::audio
