// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What cdio-paranoia reads a drive through, in place of its own reader, which retries a failed
// read thirty times over and never gives up on a drive that has gone. Here a damaged stretch
// of the disc gets a bounded effort (a second and a half of the drive's time, its own retries
// counted, and at most one failed read more):
// the sectors found unreadable in it are handed over as silence, at once and every time
// paranoia asks again, and each stretch is told once. A drive that has gone, or a disc taken
// from it, is noticed at the first failed read, and nothing more is asked of it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

typedef struct cdrom_drive_s cdrom_drive_t;
typedef struct _CdIo CdIo_t;

namespace tuvo::audio {

class DamageAwareReader {
 public:
  // Called once for each damaged stretch, with its first sector (an absolute sector).
  using DamageReport = std::function<void(long sector)>;
  // Whether the drive has gone, asked after a read that failed.
  using GoneCheck = std::function<bool()>;

  // abandoned: set while the read in progress is no longer wanted (play went elsewhere); paranoia
  // is then answered with silence at once, for the caller to throw away.
  DamageAwareReader(CdIo_t* cdio, DamageReport report, GoneCheck gone,
                    const std::atomic<bool>* abandoned = nullptr);

  // Makes paranoia read through this reader while `this` reads on the calling thread.
  void attach(cdrom_drive_t* cdda);
  // Marks this reader as the one of the calling thread's paranoia reads, for their length.
  class Reading {
   public:
    explicit Reading(DamageAwareReader& reader);
    ~Reading();

   private:
    DamageAwareReader* previous_;
  };

  // Reads sectors straight from the drive (paranoia's reads come here too), with a bounded
  // effort where the disc is damaged: every sector asked for is filled, as silence where it
  // could not be read. Returns how many were asked for.
  long read(std::uint8_t* buffer, long lsn, long sectors);

  bool driveGone() const { return gone_; }
  // The disc went from under a read (the tray opened, the disc taken out): nothing more is read.
  bool discGone() const { return discGone_; }

 private:
  static long readForParanoia(cdrom_drive_t* cdda, void* buffer, std::int32_t lsn, long sectors);
  // insideFailure: the sectors are part of a read that failed.
  void readRange(std::uint8_t* buffer, long lsn, long sectors, bool insideFailure);
  // Whether the last command failed for want of a readable disc rather than for damage.
  bool notReady() const;
  // Whether damage was found within a second of these sectors.
  bool nearDamage(long lsn, long sectors) const;

  CdIo_t* cdio_;
  DamageReport report_;
  GoneCheck goneCheck_;
  const std::atomic<bool>* abandoned_;
  bool gone_ = false;
  bool discGone_ = false;
  std::set<long> damaged_;   // logical sectors found unreadable, played as silence
  long lastFailed_ = -1000;  // the last sector of the last read that failed
  std::chrono::steady_clock::duration stretchSpent_{};
  long skip_ = 0;  // what a read right after a failure leaves out, once the effort is spent
};

}  // namespace tuvo::audio
