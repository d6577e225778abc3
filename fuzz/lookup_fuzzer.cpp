// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What disc databases answer, as anyone's server can: gnudb's query and read replies, the xmcd
// entries in them and in CDDB folders, MusicBrainz's JSON, and the excerpt a problem line
// shows of any of it. The first byte picks the reader, the rest is the answer.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "metadata/GnudbReply.h"
#include "metadata/MusicBrainzAnswer.h"
#include "metadata/ServerText.h"
#include "metadata/Xmcd.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string answer(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  switch (bytes[0] % 4) {
    case 0: {
      tuvo::metadata::GnudbQueryReply reply = tuvo::metadata::readGnudbQueryReply(answer);
      if (reply.problem && !reply.matches.empty()) std::abort();
      break;
    }
    case 1:
      if (auto entry = tuvo::metadata::entryOfGnudbRead(answer))
        tuvo::metadata::titlesFromXmcd(*entry, "x");
      break;
    case 2:
      tuvo::metadata::titlesFromMusicBrainz(answer, "C51z6xwXgs259gWXJ0oJzIA8_TA-");
      break;
    case 3: {
      std::string shown = tuvo::metadata::excerptOf(answer);
      // One short line with no control character in it, whatever came.
      if (shown.size() > 4 * tuvo::metadata::kExcerptLength + 8) std::abort();
      for (char c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
      }
      break;
    }
  }
  return 0;
}
