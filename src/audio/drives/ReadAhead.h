// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a drive ahead of play, so that it can rest: the rest of the current track (at most a
// set amount, at most to the disc's end) goes into memory in one burst, and the drive is left
// alone until little of it remains. A drive that rests can spin down: quiet, and kind to its
// motor. Play takes its sectors from memory; a seek or a new start begins a new burst there.
//
// The reading is done by the drive's own thread, one read at a time between its other tasks
// (readSome): no thread of the read-ahead's own, and nothing wakes while the drive rests.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "audio/disc/DiscLayout.h"
#include "audio/disc/SectorRead.h"
#include "platform/threads/Mutex.h"

namespace tuvo::audio {

class ReadAhead {
 public:
  struct Limits {
    long maxSectors = 64L * 1024 * 1024 / long(kSectorBytes);  // 64 MB of audio
    long lowWaterSectors = 10 * 75;  // read again when less than 10 s is left
    int sectorsPerRead = 75;
    long catchUpSectors = 2 * 75;  // what play waits for once it has caught up with the drive
  };
  // Reads count sectors from sector on into out (Done, Failed or Gone); on the reading thread.
  using Reader = std::function<SectorRead(long sector, int count, std::int16_t* out)>;

  // rest is called on the reading thread once each time a burst has ended and the drive may
  // spin down. wanted is called (from play's thread, with no lock held) when there is reading to
  // do: the reading thread should then call readSome() until it says there is no more.
  ReadAhead(Reader reader, std::function<void()> rest, std::function<void()> wanted, Limits limits);
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The disc whose sectors are read; a new one drops what was read.
  void setDisc(const DiscLayout* disc);
  // Play's read, from memory: Later while the burst has not brought it yet (then the listener
  // set below is called once it has). Never waits for the drive.
  SectorRead read(long sector, int count, std::int16_t* out);
  // Called (from the reading thread, under the read-ahead's lock, so briefly) when sectors a
  // read was told Later for are in.
  void setArrivalListener(std::function<void()> listener);
  // Called (under the read-ahead's lock, so briefly) each time play starts somewhere new, so
  // that a read of the old place in progress can be cut short.
  void setNewStartListener(std::function<void()> listener);
  // Ends the reading: reads waiting for a burst learn the disc is gone, no more reads are made
  // and no listener is called again.
  void stop();

  // On the reading thread: one read of the burst in progress, or the rest that ends it. False
  // when there is nothing to read now.
  bool readSome();

 private:
  long burstEnd(long from) const TUVO_REQUIRES(mutex_);  // where a burst from there stops
  bool holds(long sector, int count) const TUVO_REQUIRES(mutex_);
  // Whether the drive has rested long enough: little is left to play of what it read.
  bool dueAgain() const TUVO_REQUIRES(mutex_);

  const Reader reader_;
  const std::function<void()> rest_;
  const std::function<void()> wanted_;
  const Limits limits_;
  mutable threads::Mutex mutex_;
  std::function<void()> newStart_ TUVO_GUARDED_BY(mutex_);
  std::optional<DiscLayout> disc_ TUVO_GUARDED_BY(mutex_);
  // The sectors from first_ to end_, from offset_ on; what lies before offset_ has been played
  // and is let go of now and then.
  std::vector<std::int16_t> samples_ TUVO_GUARDED_BY(mutex_);
  std::size_t offset_ TUVO_GUARDED_BY(mutex_) = 0;
  long first_ TUVO_GUARDED_BY(mutex_) = 0;
  long end_ TUVO_GUARDED_BY(mutex_) = 0;
  long consumed_ TUVO_GUARDED_BY(mutex_) = 0;  // where play has read up to
  long target_ TUVO_GUARDED_BY(mutex_) = 0;    // where the present burst stops; end_ when resting
  std::set<long> failed_ TUVO_GUARDED_BY(mutex_);         // sectors the drive could not read
  std::uint64_t generation_ TUVO_GUARDED_BY(mutex_) = 0;  // goes up with every new start
  bool active_ TUVO_GUARDED_BY(mutex_) = false;      // play has asked for something of this disc
  bool freshStart_ TUVO_GUARDED_BY(mutex_) = false;  // the next read is the first of a new start
  bool resting_ TUVO_GUARDED_BY(mutex_) = true;      // no burst since the last rest
  bool stopping_ TUVO_GUARDED_BY(mutex_) = false;
  bool discGone_ TUVO_GUARDED_BY(mutex_) = false;  // the burst ended: the disc is not there
  // The read told Later: its first sector, and how many play waits for from there.
  long waitingSector_ TUVO_GUARDED_BY(mutex_) = -1;
  long waitingFor_ TUVO_GUARDED_BY(mutex_) = 0;
  std::function<void()> arrived_ TUVO_GUARDED_BY(mutex_);
};

}  // namespace tuvo::audio
