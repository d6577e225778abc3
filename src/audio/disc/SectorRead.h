// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What came of a read of a disc's sectors for play, and what reads them.

#include <cstdint>
#include <functional>

namespace tuvo::audio {

enum class SectorRead {
  Done,
  Failed,  // the disc cannot be read there (damage): played as silence, and said once
  Later,   // not read yet: whoever was told so is woken when it may be
  Gone,    // the disc is not there any more (the tray opened, the drive unplugged): no damage;
           // the deck stops play once it sees the disc go
};

// Reads count sectors of audio from the absolute sector on into out (count x kSectorBytes).
using SectorReader = std::function<SectorRead(long sector, int count, std::int16_t* out)>;

}  // namespace tuvo::audio
