// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What came of a read of a disc's sectors for play.

namespace tuvo::audio {

enum class SectorRead {
  Done,
  Failed,  // the disc cannot be read there (damage): played as silence, and said once
  Later,   // not read yet: whoever was told so is woken when it may be
  Gone,    // the disc is not there any more (the tray opened, the drive unplugged): no damage;
           // the deck stops play once it sees the disc go
};

}  // namespace tuvo::audio
