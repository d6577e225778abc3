// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Play that catches up with a drive slower than itself waits until the drive is well ahead again:
// the sound pauses once rather than stutter at every read. The drive here reads one chunk each
// time the test lets it, on a drive thread as a real drive is read.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio/disc/DiscLayout.h"
#include "audio/drives/DriveThread.h"
#include "audio/drives/ReadAhead.h"
#include "audio/sound/AudioSink.h"

namespace tuvo::audio {
namespace {

using namespace std::chrono_literals;

// A drive that reads a chunk only when let: read() waits for a permit.
class LetDrive {
 public:
  bool read(long, int count, std::int16_t* out) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return permits_ > 0 || closed_; });
    if (closed_) return false;
    --permits_;
    sectorsRead_ += count;
    std::fill(out, out + std::size_t(count) * kSampleFramesPerSector * 2, std::int16_t(1));
    changed_.notify_all();
    return true;
  }
  void let(int reads) {
    std::lock_guard<std::mutex> lock(mutex_);
    permits_ += reads;
    changed_.notify_all();
  }
  // Waits until every permit given so far is used.
  void settle() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return permits_ == 0; });
  }
  void close() {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    changed_.notify_all();
  }
  long sectorsRead() {
    std::lock_guard<std::mutex> lock(mutex_);
    return sectorsRead_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int permits_ = 0;
  long sectorsRead_ = 0;
  bool closed_ = false;
};

// Waits, a while at most, until the read-ahead has woken play `count` times in all.
bool wokenTimes(const std::atomic<int>& arrivals, int count) {
  for (auto until = std::chrono::steady_clock::now() + 5s; arrivals < count;) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

TEST(ReadAhead, PlayThatCaughtUpWithASlowDriveWaitsUntilItIsWellAheadAgain) {
  // Shared with the drive's thread, which is let go of, not joined.
  auto drive = std::make_shared<LetDrive>();
  ReadAhead::Limits limits;
  limits.sectorsPerRead = 25;
  limits.catchUpSectors = 100;
  std::unique_ptr<DriveThread> thread;
  auto readAheadOwned = std::make_shared<ReadAhead>(
      [drive](long sector, int count, std::int16_t* out) {
        return drive->read(sector, count, out) ? SectorRead::Done : SectorRead::Failed;
      },
      nullptr, [&] { thread->nudge(); }, limits);
  ReadAhead& readAhead = *readAheadOwned;
  thread = std::make_unique<DriveThread>(
      "test-drive", [] {}, DriveThread::LookEvery{1s, 1s},
      [readAheadOwned] { return readAheadOwned->readSome(); });
  std::atomic<int> arrivals{0};
  readAhead.setArrivalListener([&] { ++arrivals; });
  const DiscLayout disc = DiscLayout::fromLengths({60 * 75});
  readAhead.setDisc(&disc);
  const long start = disc.start(1);
  std::vector<std::int16_t> chunk(std::size_t(25) * kSampleFramesPerSector * 2);

  // A new start is heard at once: play is told Later, and woken once the first short read and
  // the next bring what it asked for.
  EXPECT_EQ(readAhead.read(start, 25, chunk.data()), SectorRead::Later);
  drive->let(2);
  ASSERT_TRUE(wokenTimes(arrivals, 1));
  EXPECT_EQ(readAhead.read(start, 25, chunk.data()), SectorRead::Done);

  // Play has used what was read and caught up: the sectors it asks for are not enough.
  drive->settle();
  std::this_thread::sleep_for(50ms);
  const long heldTo = start + drive->sectorsRead();
  std::vector<std::int16_t> rest(std::size_t(heldTo - start - 25) * kSampleFramesPerSector * 2);
  ASSERT_EQ(readAhead.read(start + 25, int(heldTo - start - 25), rest.data()), SectorRead::Done);
  const int before = arrivals;
  EXPECT_EQ(readAhead.read(heldTo, 25, chunk.data()), SectorRead::Later);  // play waits
  drive->let(1);  // the 25 sectors play asked for
  drive->settle();
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(arrivals, before) << "play was woken with the drive no further ahead than itself";
  EXPECT_EQ(readAhead.read(heldTo, 25, chunk.data()), SectorRead::Later)
      << "play went on with the drive no further ahead than itself";
  drive->let(4);  // 100 more: the drive is well ahead again
  ASSERT_TRUE(wokenTimes(arrivals, before + 1));
  EXPECT_EQ(readAhead.read(heldTo, 25, chunk.data()), SectorRead::Done);
  readAhead.stop();
  drive->close();
}

}  // namespace
}  // namespace tuvo::audio
