// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a drive's audio so that a damaged stretch costs a bounded effort and a gone drive is
// noticed.
#include "audio/drives/DamageAwareReader.h"

#include <cdio/cdio.h>
#include <cdio/mmc.h>
#include <cdio/paranoia/cdda.h>

#include <cstring>
#include <vector>

#include "audio/disc/DiscLayout.h"
#include "audio/drives/DriveSense.h"

namespace tuvo::audio {
namespace {

using Clock = std::chrono::steady_clock;

// The drive's time a damaged stretch is given before what is left of it is silence, its own
// retries counted; one failed read may come on top (half a second to a second on most drives).
constexpr Clock::duration kStretchBudget = std::chrono::milliseconds(1500);
// Damage less than a second of the disc apart is one stretch.
constexpr long kStretchGap = 75;
// Once a stretch has had its effort, a read that follows right on a failure leaves out this many
// sectors and tries further on, twice as far each time it fails again.
constexpr long kFirstSkip = 8;

// The reader of the paranoia read in progress on this thread: paranoia's reader has no room
// for one of its own.
thread_local DamageAwareReader* current = nullptr;

}  // namespace

DamageAwareReader::DamageAwareReader(CdIo_t* cdio, DamageReport report, GoneCheck gone,
                                     const std::atomic<bool>* abandoned)
    : cdio_(cdio), report_(std::move(report)), goneCheck_(std::move(gone)), abandoned_(abandoned) {}

void DamageAwareReader::attach(cdrom_drive_t* cdda) {
  cdda->read_audio = &readForParanoia;
}

DamageAwareReader::Reading::Reading(DamageAwareReader& reader) : previous_(current) {
  current = &reader;
}

DamageAwareReader::Reading::~Reading() {
  current = previous_;
}

bool DamageAwareReader::notReady() const {
  return lastSense(cdio_).notReady();
}

bool DamageAwareReader::nearDamage(long lsn, long sectors) const {
  auto found = damaged_.lower_bound(lsn - kStretchGap);
  return found != damaged_.end() && *found < lsn + sectors + kStretchGap;
}

long DamageAwareReader::readForParanoia(cdrom_drive_t* cdda, void* buffer, std::int32_t lsn,
                                        long sectors) {
  if (!current || sectors <= 0) return -7;
  std::vector<std::uint8_t> scratch;
  auto* out = static_cast<std::uint8_t*>(buffer);
  if (!out) {
    scratch.resize(std::size_t(sectors) * kSectorBytes);
    out = scratch.data();
  }
  Clock::time_point start = Clock::now();
  long read = current->read(out, lsn, sectors);
  cdda->last_milliseconds =
      int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  return read;
}

long DamageAwareReader::read(std::uint8_t* buffer, long lsn, long sectors) {
  if (gone_ || discGone_ || (abandoned_ && abandoned_->load())) {
    std::memset(buffer, 0, std::size_t(sectors) * kSectorBytes);
    return sectors;
  }
  if (!nearDamage(lsn, sectors)) {  // clear of any damage: a new stretch
    stretchSpent_ = {};
    skip_ = kFirstSkip;
  }
  // Sectors known to be damaged are silence at once; the runs between them are read.
  long at = lsn;
  while (at < lsn + sectors) {
    std::uint8_t* out = buffer + std::size_t(at - lsn) * kSectorBytes;
    if (damaged_.count(at)) {
      std::memset(out, 0, kSectorBytes);
      ++at;
      continue;
    }
    long run = 1;
    while (at + run < lsn + sectors && !damaged_.count(at + run)) ++run;
    readRange(out, at, run, false);
    at += run;
  }
  return sectors;
}

void DamageAwareReader::readRange(std::uint8_t* buffer, long lsn, long sectors,
                                  bool insideFailure) {
  if (gone_ || discGone_) {
    std::memset(buffer, 0, std::size_t(sectors) * kSectorBytes);
    return;
  }
  // Once the stretch has had its effort, what is left of a failed read, or follows right on
  // one, is not read again; a read further on is tried.
  const bool onAFailure = insideFailure || lsn <= lastFailed_ + 1;
  if (onAFailure && !insideFailure && stretchSpent_ >= kStretchBudget && sectors > skip_) {
    const long skipped = skip_;
    skip_ *= 2;
    readRange(buffer, lsn, skipped, true);
    readRange(buffer + std::size_t(skipped) * kSectorBytes, lsn + skipped, sectors - skipped,
              false);
    return;
  }
  if (!onAFailure || stretchSpent_ < kStretchBudget) {
    Clock::time_point start = Clock::now();
    if (cdio_read_audio_sectors(cdio_, buffer, lsn, unsigned(sectors)) == DRIVER_OP_SUCCESS) return;
    stretchSpent_ += Clock::now() - start;
    lastFailed_ = std::max(lastFailed_, lsn + sectors - 1);
    if (goneCheck_()) {
      gone_ = true;
    } else if (notReady()) {
      discGone_ = true;
    }
    if (gone_ || discGone_) {
      std::memset(buffer, 0, std::size_t(sectors) * kSectorBytes);
      return;
    }
    if (sectors > 1 && stretchSpent_ < kStretchBudget) {
      // Halves, to keep what can be read beside the damage while the effort lasts.
      long half = sectors / 2;
      readRange(buffer, lsn, half, true);
      readRange(buffer + std::size_t(half) * kSectorBytes, lsn + half, sectors - half, true);
      return;
    }
  }
  std::memset(buffer, 0, std::size_t(sectors) * kSectorBytes);
  if (!nearDamage(lsn, sectors) && report_) report_(lsn + kLeadIn);
  for (long sector = lsn; sector < lsn + sectors; ++sector) damaged_.insert(sector);
}

}  // namespace tuvo::audio
