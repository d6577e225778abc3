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
    ids.cddbQuery = std::to_string(last - first + 1);
    ids.musicBrainzToc =
        std::to_string(first) + " " + std::to_string(last) + " " + std::to_string(disc.leadOut());
    for (int track = first; track <= last; ++track) {
      ids.cddbQuery += " " + std::to_string(disc.start(track));
      ids.musicBrainzToc += " " + std::to_string(disc.start(track));
    }
    ids.cddbQuery += " " + std::to_string(disc.leadOut() / 75);
  }
  discid_free(handle);
  return ok;
}

}  // namespace metadata
