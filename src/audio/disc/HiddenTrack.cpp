// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/disc/HiddenTrack.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tuvo::audio {
namespace {

// Below this a sample is silence as mastering leaves it (dither included): about -66 dBFS.
constexpr int kSilence = 16;
// A pregap read in pieces of a second, its first minute at most: a song is heard at once, and
// a long silence costs the drive no more than that.
constexpr long kPieceSectors = kSectorsPerSecond;
constexpr long kMostSectorsLooked = 60 * kSectorsPerSecond;

}  // namespace

void findHiddenTrack(DiscLayout& disc, const SectorReader& read) {
  const int first = disc.firstTrack();
  if (!disc.isAudio(first)) return;
  const long pregapStart = kLeadIn;
  const long pregapEnd = disc.start(first);
  if (pregapEnd - pregapStart < kSectorsPerSecond) return;
  const long lookedTo = std::min(pregapEnd, pregapStart + kMostSectorsLooked);
  std::vector<std::int16_t> samples;
  for (long sector = pregapStart; sector < lookedTo; sector += kPieceSectors) {
    const int count = int(std::min(kPieceSectors, lookedTo - sector));
    samples.assign(std::size_t(count) * kSamplesPerSector, 0);
    if (read(sector, count, samples.data()) != SectorRead::Done) return;  // nothing to be played
    if (std::any_of(samples.begin(), samples.end(),
                    [](std::int16_t sample) { return std::abs(int(sample)) > kSilence; })) {
      disc.setHiddenTrackStart(pregapStart);
      return;
    }
  }
}

}  // namespace tuvo::audio
