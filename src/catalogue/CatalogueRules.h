// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue's small rules: the integer rule of its numeric settings and the
// disc key.

#include <cstdint>
#include <string>
#include <string_view>

#include "audio/disc/DiscTime.h"

namespace tuvo::catalogue {

// The integer rule: "0x" in front (of a longer text) means hexadecimal like "$"; "$" and one or
// more hexadecimal digits that fit in 32 bits, taken as signed; or an optional sign and decimal
// digits within the 32-bit range. Anything else gives -1.
std::int32_t catalogueInteger(std::string_view text);

// H(length) followed by H(trackCount): upper-case hexadecimal without leading zeros.
std::string makeDiscKey(std::uint32_t packedLength, int trackCount);
// The same from the disc's length as the drive tells it.
std::string makeDiscKey(const audio::DiscTime& length, int trackCount);

// v as upper-case hexadecimal without leading zeros ("0" for zero).
std::string upperHex(std::uint32_t v);

}  // namespace tuvo::catalogue
