// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a drive says of its disc, as a lying or broken drive may say it: the table of contents
// (first track, each track's start and kind, the lead-out, where the last session starts) made
// into the layout play relies on, and what the reads, the playback and the deck rely on of it:
// a track's end never past the lead-out, lengths never negative, every sector play reaches lies
// in audio before its track's end, and play never runs backwards or past the disc's end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "audio/disc/DiscLayout.h"
#include "audio/drives/CdioToc.h"

namespace {

using tuvo::audio::DiscLayout;

// The next n bytes as a number, big-endian; 0 once the input has run out.
long take(const std::uint8_t*& bytes, std::size_t& size, int n) {
  long value = 0;
  for (int i = 0; i < n; ++i) {
    value = value << 8 | (size > 0 ? *bytes : 0);
    if (size > 0) ++bytes, --size;
  }
  return value;
}

void require(bool holds) {
  if (!holds) std::abort();
}

void checkSector(const DiscLayout& disc, long sector, long sectors) {
  const long next = disc.nextAudioSector(sector);
  require(next >= sector || next == disc.leadOut());
  if (next < disc.leadOut()) {
    const int track = disc.trackAt(next);
    const bool hidden = disc.hiddenTrackStart() && next < disc.start(disc.firstTrack());
    require(hidden || disc.isAudio(track));
    require(next < disc.end(track));  // a read that starts here makes progress
  }
  const long played = disc.advance(sector, sectors);
  require(played <= disc.endSector());
  require(played >= std::min(next, disc.endSector()));
  disc.trackTimeAt(sector);
  disc.sectorAt(disc.trackTimeAt(played));
}

void check(const DiscLayout& disc, const std::uint8_t* bytes, std::size_t size) {
  for (int t = disc.firstTrack(); t <= disc.lastTrack(); ++t) {
    require(disc.trackLength(t) >= 0);
    require(disc.end(t) <= disc.leadOut());
    if (disc.isAudio(t)) require(disc.start(t) < disc.end(t));
  }
  require(disc.discLength() >= 0);
  disc.freedbId();
  for (int probe = 0; probe < 8; ++probe) {
    const long sector = take(bytes, size, 3) - 1000;
    checkSector(disc, sector, take(bytes, size, 2));
  }
  for (int t = disc.firstTrack(); t <= disc.lastTrack(); ++t) checkSector(disc, disc.start(t), 75);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  tuvo::audio::ReadToc toc;
  toc.firstTrack = int(take(bytes, size, 1));
  const int count = int(take(bytes, size, 1)) % 101;
  const long flags = take(bytes, size, 1);
  toc.fromDrive = flags & 1;
  for (int t = 0; t < count; ++t) {
    const long start = take(bytes, size, 3) - (flags & 2 ? 1000 : 0);
    const long kind = take(bytes, size, 1);
    toc.tracks.push_back(
        {start, (kind & 1) != 0,
         kind & 2 ? tuvo::audio::PreEmphasis::TableOfContents : tuvo::audio::PreEmphasis::None});
  }
  toc.leadOut = take(bytes, size, 3);
  if (flags & 4) toc.lastSessionStart = take(bytes, size, 3);
  auto checked = tuvo::audio::layoutFromToc(toc);
  const std::string said = checked ? checked->repair : checked.problem().what;
  require(said.find('\n') == std::string::npos);
  if (!checked) return 0;
  tuvo::audio::DiscLayout& layout = checked->layout;
  check(layout, bytes, size);
  // The same disc with a song hidden before its first track, where there is room for one.
  if (layout.isAudio(layout.firstTrack()) &&
      layout.start(layout.firstTrack()) > tuvo::audio::kLeadIn + 75) {
    layout.setHiddenTrackStart(tuvo::audio::kLeadIn);
    check(layout, bytes, size);
  }
  return 0;
}
