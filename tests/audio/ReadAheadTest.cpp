// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Play that catches up with a drive slower than itself waits until the drive is well ahead again:
// the sound pauses once rather than stutter at every read. The drive here reads one chunk each
// time the test lets it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

#include "audio/AudioSink.h"
#include "audio/DiscLayout.h"
#include "audio/ReadAhead.h"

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
    std::fill(out, out + std::size_t(count) * kFramesPerSector * 2, std::int16_t(1));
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

TEST(ReadAhead, PlayThatCaughtUpWithASlowDriveWaitsUntilItIsWellAheadAgain) {
  LetDrive drive;
  ReadAhead::Limits limits;
  limits.sectorsPerRead = 25;
  limits.catchUpSectors = 100;
  ReadAhead readAhead(
      [&](long frame, int count, std::int16_t* out) { return drive.read(frame, count, out); },
      nullptr, limits);
  const DiscLayout disc = DiscLayout::fromLengths({60 * 75});
  readAhead.setDisc(&disc);
  const long start = disc.start(1);
  std::vector<std::int16_t> chunk(std::size_t(25) * kFramesPerSector * 2);

  // A new start is heard at once: the first short read and the next bring what play asked for.
  auto first =
      std::async(std::launch::async, [&] { return readAhead.read(start, 25, chunk.data()); });
  drive.let(2);
  ASSERT_EQ(first.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(first.get());

  // Play has used what was read and caught up: the sectors it asks for are not enough.
  drive.settle();
  const long heldTo = start + drive.sectorsRead();
  std::vector<std::int16_t> rest(std::size_t(heldTo - start - 25) * kFramesPerSector * 2);
  ASSERT_TRUE(readAhead.read(start + 25, int(heldTo - start - 25), rest.data()));
  auto caughtUp =
      std::async(std::launch::async, [&] { return readAhead.read(heldTo, 25, chunk.data()); });
  EXPECT_EQ(caughtUp.wait_for(300ms), std::future_status::timeout);  // play waits on the drive
  drive.let(1);  // the 25 sectors play asked for
  drive.settle();
  EXPECT_EQ(caughtUp.wait_for(200ms), std::future_status::timeout)
      << "play went on with the drive no further ahead than itself";
  drive.let(4);  // 100 more: the drive is well ahead again
  ASSERT_EQ(caughtUp.wait_for(5s), std::future_status::ready);
  EXPECT_TRUE(caughtUp.get());
  drive.close();
  readAhead.stop();
}

}  // namespace
}  // namespace tuvo::audio
