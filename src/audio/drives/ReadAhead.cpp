// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a drive's audio ahead of play in bursts, so the drive can rest between them.
#include "audio/drives/ReadAhead.h"

#include <algorithm>
#include <cstring>

#include "audio/disc/DiscTime.h"

namespace tuvo::audio {
namespace {
constexpr long kFirstReadSectors = 4;
}  // namespace

ReadAhead::ReadAhead(Reader reader, std::function<void()> rest, std::function<void()> wanted,
                     Limits limits)
    : reader_(std::move(reader)),
      rest_(std::move(rest)),
      wanted_(std::move(wanted)),
      limits_(limits) {}

void ReadAhead::stop() {
  threads::Lock lock(mutex_);
  stopping_ = true;
  if (waitingSector_ >= 0 && arrived_) arrived_();  // a read told Later learns it failed
  arrived_ = nullptr;
  newStart_ = nullptr;
}

void ReadAhead::setNewStartListener(std::function<void()> listener) {
  threads::Lock lock(mutex_);
  newStart_ = std::move(listener);
}

void ReadAhead::setArrivalListener(std::function<void()> listener) {
  threads::Lock lock(mutex_);
  arrived_ = std::move(listener);
}

void ReadAhead::setDisc(const DiscLayout* disc) {
  threads::Lock lock(mutex_);
  if (disc) {
    disc_.emplace(*disc);
  } else {
    disc_.reset();
  }
  samples_.clear();
  offset_ = 0;
  first_ = end_ = consumed_ = target_ = 0;
  active_ = false;
  failed_.clear();
  ++generation_;
  discGone_ = false;
  waitingSector_ = -1;
}

long ReadAhead::burstEnd(long from) const {
  // The rest of the track being played, or of the next one when that is nearly done; never
  // more than the memory allowed, never beyond the disc.
  int track = disc_->trackAt(std::max(from, consumed_));
  long trackEnd = disc_->end(track);
  if (trackEnd - from < limits_.lowWaterSectors && track != disc_->lastTrack()) {
    trackEnd = disc_->end(track + 1);
  }
  return std::min({trackEnd, consumed_ + limits_.maxSectors, disc_->leadOut()});
}

bool ReadAhead::holds(long sector, int count) const {
  return sector >= first_ && sector + count <= end_;
}

bool ReadAhead::dueAgain() const {
  return disc_ && active_ && end_ >= target_ && end_ < disc_->leadOut() && !discGone_ &&
         end_ - consumed_ <= limits_.lowWaterSectors;
}

SectorRead ReadAhead::read(long sector, int count, std::int16_t* out) {
  bool readingWanted = false;
  SectorRead result = SectorRead::Done;
  {
    threads::Lock lock(mutex_);
    if (!disc_ || stopping_) return SectorRead::Gone;
    if (!holds(sector, count) && !(sector >= first_ && sector <= end_ && end_ < target_)) {
      // Somewhere else (a start, a seek): a new burst from here.
      samples_.clear();
      offset_ = 0;
      first_ = end_ = consumed_ = sector;
      failed_.clear();
      ++generation_;
      target_ = std::max(burstEnd(sector), sector + count);
      active_ = true;
      freshStart_ = true;
      discGone_ = false;
      waitingSector_ = -1;
      if (newStart_) newStart_();
      readingWanted = true;
    }
    if (waitingSector_ != sector) {
      waitingSector_ = sector;
      waitingFor_ = count;
      // Play has caught up with a drive slower than itself: it waits until the drive is well
      // ahead again, so the sound pauses once and goes on, rather than stutter at every read.
      if (!holds(sector, count) && !freshStart_) {
        waitingFor_ =
            std::max<long>(count, std::min<long>(count + limits_.catchUpSectors, target_ - sector));
      }
    }
    if (!holds(sector, int(std::max<long>(count, waitingFor_)))) {
      result = discGone_ ? SectorRead::Gone : SectorRead::Later;
    } else {
      waitingSector_ = -1;
      std::memcpy(out, samples_.data() + offset_ + std::size_t(sector - first_) * kSamplesPerSector,
                  std::size_t(count) * kSamplesPerSector * sizeof(std::int16_t));
      consumed_ = sector + count;
      // What has been played is let go, in large steps so that little is moved.
      offset_ += std::size_t(consumed_ - first_) * kSamplesPerSector;
      first_ = consumed_;
      if (offset_ > samples_.size() / 2) {
        samples_.erase(samples_.begin(), samples_.begin() + std::ptrdiff_t(offset_));
        offset_ = 0;
      }
      std::erase_if(failed_, [played = first_](long failed) { return failed < played; });
      for (long at = sector; at < sector + count; ++at) {
        if (failed_.count(at)) result = SectorRead::Failed;
      }
      // The drive has rested long enough: the next burst.
      if (dueAgain()) {
        target_ = burstEnd(end_);
        readingWanted = true;
      }
    }
  }
  if (readingWanted && wanted_) wanted_();
  return result;
}

bool ReadAhead::readSome() {
  threads::Lock lock(mutex_);
  if (stopping_) return false;
  if (!disc_ || end_ >= target_) {
    if (resting_) return false;
    resting_ = true;
    lock.unlock();
    if (rest_) rest_();
    return false;
  }
  resting_ = false;
  const long from = end_;
  // The first read of a new start is short, so its sound comes at once.
  int count = int(std::min<long>(target_ - from, limits_.sectorsPerRead));
  if (freshStart_) count = int(std::min<long>(count, kFirstReadSectors));
  freshStart_ = false;
  const std::uint64_t generation = generation_;
  std::vector<std::int16_t> chunk(std::size_t(count) * kSamplesPerSector);
  lock.unlock();
  const SectorRead got = reader_(from, count, chunk.data());
  lock.lock();
  if (stopping_) return false;
  if (generation != generation_ || end_ != from) return true;  // a new start meanwhile
  if (got == SectorRead::Gone) {
    // The disc went: no damage, and nothing more to read of it until play starts anew.
    discGone_ = true;
    target_ = end_;
    if (waitingSector_ >= 0 && arrived_) arrived_();
    return true;
  }
  if (got != SectorRead::Done) {
    std::fill(chunk.begin(), chunk.end(), std::int16_t(0));
    for (long sector = from; sector < from + count; ++sector) failed_.insert(sector);
  }
  samples_.insert(samples_.end(), chunk.begin(), chunk.end());
  end_ = from + count;
  // Play is woken only once what it waits for is in, not at every read.
  if (waitingSector_ >= 0 && holds(waitingSector_, int(waitingFor_)) && arrived_) arrived_();
  return true;
}

}  // namespace tuvo::audio
