// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// CD-Text: the titles a disc carries itself, from a drive's raw packs, a CDTEXTFILE beside a
// cue sheet, or the TITLE and PERFORMER lines of the sheet. Japanese blocks (character code
// MS-JIS) are read as code page 932, which keeps the NEC and IBM extensions (①, ㈱) and reads
// 0x5C as a backslash where a strict Shift_JIS table would lose them.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/disc/DiscSnapshot.h"
#include "metadata/DiscTitles.h"

namespace tuvo::metadata {

// Every language block of raw CD-Text packs (18 bytes each; a 4-byte header before them, as
// drives and CDTEXTFILEs have it, is skipped). Packs whose check sum fails are left out.
std::vector<DiscTitles> cdTextFromPacks(const std::vector<std::uint8_t>& packs);

// The CD-Text of a cue sheet: its CDTEXTFILE's blocks, then its own TITLE and PERFORMER lines,
// taken as UTF-8 when the sheet is valid UTF-8 and as code page 932 otherwise.
std::vector<DiscTitles> cdTextFromSheet(const std::string& sheetPath);

// Everything the disc of a drive says of itself: its raw packs, its sheet's lines and
// CDTEXTFILE, or the blocks libcdio read from a toc or nrg image.
std::vector<DiscTitles> cdTextOf(const tuvo::audio::DiscSnapshot& disc);

// The check sum of a pack's first 16 bytes, as it is stored in its last two.
std::uint16_t cdTextPackCrc(const std::uint8_t* pack);

}  // namespace tuvo::metadata
