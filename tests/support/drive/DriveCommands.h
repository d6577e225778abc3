// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names the log gives the drive's ioctls, its packet commands and the errors.

#include <cstdint>
#include <string>

namespace tuvo::emulated {

// "CDROMREADTOCHDR", or "CDROM_SEND_PACKET READ_CD" for a packet, or "0x1234" for one unknown.
std::string ioctlName(unsigned long request, const void* argument);
std::string packetName(std::uint8_t opcode);
const char* errorName(int error);

}  // namespace tuvo::emulated
