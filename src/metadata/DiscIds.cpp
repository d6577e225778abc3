// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A disc's ids at freedb, MusicBrainz and AccurateRip, worked out from its table of contents.
#include "metadata/DiscIds.h"

#include <discid/discid.h>

#include <algorithm>
#include <cstdio>

#include "platform/text/Hex.h"

namespace tuvo::metadata {
namespace {

constexpr long kSessionGap = 11400;  // lead-out and lead-in between an enhanced CD's sessions

// Numbers separated by spaces, appended one by one.
void appendNumber(std::string& text, long number) {
  if (!text.empty()) text += ' ';
  text += std::to_string(number);
}

// The AccurateRip id: the audio tracks' starts counted from the first track's place, summed
// plain and weighted by their place among the audio tracks, with the disc's lead-out last.
std::string accurateRipIdOf(const tuvo::audio::DiscLayout& disc) {
  std::uint32_t plain = 0, weighted = 0, audioTracks = 0;
  for (int track = disc.firstTrack(); track <= disc.lastTrack(); ++track) {
    if (!disc.isAudio(track)) continue;
    const auto offset = std::uint32_t(disc.start(track) - audio::kLeadIn);
    plain += offset;
    weighted += std::max<std::uint32_t>(offset, 1) * ++audioTracks;
  }
  const auto leadOut = std::uint32_t(disc.leadOut() - audio::kLeadIn);
  plain += leadOut;
  weighted += std::max<std::uint32_t>(leadOut, 1) * (audioTracks + 1);
  char count[8];
  std::snprintf(count, sizeof count, "%03u", audioTracks);
  return "dBAR-" + std::string(count) + "-" + text::hex8(plain) + "-" + text::hex8(weighted) + "-" +
         text::hex8(disc.freedbId());
}

}  // namespace

bool discIdsOf(const tuvo::audio::DiscLayout& disc, DiscIds& ids) {
  const int first = disc.firstTrack(), last = disc.lastTrack();
  if (last - first + 1 < 1 || last > 99) return false;
  // MusicBrainz knows an enhanced CD by its first session: the data tracks after the last
  // audio one are left out, and the audio ends where their session's gap begins.
  int lastAudio = last;
  while (lastAudio > first && !disc.isAudio(lastAudio)) --lastAudio;
  if (!disc.isAudio(lastAudio)) lastAudio = last;  // a disc of data alone keeps every track
  const long audioLeadOut =
      lastAudio == last ? disc.leadOut() : disc.start(lastAudio + 1) - kSessionGap;
  // libdiscid takes the lead-out first, then each track's start, all with the lead-in.
  std::vector<int> offsets(100, 0);
  offsets[0] = int(audioLeadOut);
  for (int track = first; track <= lastAudio; ++track)
    offsets[std::size_t(track)] = int(disc.start(track));
  DiscId* handle = discid_new();
  const bool ok = discid_put(handle, first, lastAudio, offsets.data()) != 0;
  if (ok) {
    ids.freedb = text::hex8(disc.freedbId());
    ids.musicBrainz = discid_get_id(handle);
    ids.accurateRip = accurateRipIdOf(disc);
    ids.cddbQuery.clear();
    ids.musicBrainzToc.clear();
    appendNumber(ids.cddbQuery, last - first + 1);
    appendNumber(ids.musicBrainzToc, first);
    appendNumber(ids.musicBrainzToc, lastAudio);
    appendNumber(ids.musicBrainzToc, audioLeadOut);
    for (int track = first; track <= last; ++track) {
      appendNumber(ids.cddbQuery, disc.start(track));
      if (track <= lastAudio) appendNumber(ids.musicBrainzToc, disc.start(track));
    }
    appendNumber(ids.cddbQuery, disc.leadOut() / 75);
  }
  discid_free(handle);
  return ok;
}

}  // namespace tuvo::metadata
