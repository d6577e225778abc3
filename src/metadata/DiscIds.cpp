// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "metadata/DiscIds.h"

#include <discid/discid.h>

namespace metadata {

bool discIdsOf(const tuvo::mci::DiscLayout& disc, DiscIds& ids) {
  const int first = disc.firstTrack(), last = disc.lastTrack();
  if (last - first + 1 < 1 || last > 99) return false;
  // libdiscid takes the lead-out first, then each track's start, all with the lead-in.
  std::vector<int> offsets(100, 0);
  offsets[0] = int(disc.leadOut());
  for (int track = first; track <= last; ++track)
    offsets[std::size_t(track)] = int(disc.start(track));
  DiscId* handle = discid_new();
  bool ok = discid_put(handle, first, last, offsets.data()) != 0;
  if (ok) {
    ids.freedb = discid_get_freedb_id(handle);
    ids.musicBrainz = discid_get_id(handle);
    // Numbers separated by spaces, appended one by one.
    auto appendNumber = [](std::string& text, long number) {
      if (!text.empty()) text += ' ';
      text += std::to_string(number);
    };
    ids.cddbQuery.clear();
    ids.musicBrainzToc.clear();
    appendNumber(ids.cddbQuery, last - first + 1);
    appendNumber(ids.musicBrainzToc, first);
    appendNumber(ids.musicBrainzToc, last);
    appendNumber(ids.musicBrainzToc, long(disc.leadOut()));
    for (int track = first; track <= last; ++track) {
      appendNumber(ids.cddbQuery, long(disc.start(track)));
      appendNumber(ids.musicBrainzToc, long(disc.start(track)));
    }
    appendNumber(ids.cddbQuery, long(disc.leadOut() / 75));
  }
  discid_free(handle);
  return ok;
}

}  // namespace metadata
