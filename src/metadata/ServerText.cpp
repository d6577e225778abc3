// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a server said, cut short and made safe to show.
#include "metadata/ServerText.h"

#include <cstdio>

namespace tuvo::metadata {

std::string excerptOf(std::string_view said) {
  std::string_view line = said.substr(0, said.find_first_of("\r\n"));
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    unsigned char c = static_cast<unsigned char>(line[at]);
    bool continuation = (c & 0xC0) == 0x80;
    // About kExcerptLength characters, and never more bytes than as many escaped ones: a
    // server's bytes need not be UTF-8, and a run of continuation bytes is no character.
    if ((!continuation && characters == kExcerptLength) || shown.size() + 4 > 4 * kExcerptLength) {
      shown += "…";
      return shown;
    }
    if (c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      shown += escaped;
    } else {
      shown += char(c);
    }
    if (!continuation) ++characters;
  }
  if (line.size() < said.size() && said.find_first_not_of("\r\n", line.size()) != said.npos)
    shown += " …";
  return shown;
}

}  // namespace tuvo::metadata
