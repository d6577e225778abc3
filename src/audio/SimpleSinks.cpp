// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The silent sink, which keeps real time, and the WAV-file sink of the tests.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "audio/AudioSink.h"

namespace tuvo::audio {
namespace {

// Both sinks count stereo frames per run: write adds what it took, and discard returns the run's
// total and starts the next from zero. A mutex in each guards those counts, so write, discard and
// heardFrames can be called from different threads. The silent sink derives its counts from
// elapsed time and blocks in write. The file sink counts what fwrite accepted, without pacing. The
// factories at the end hand both out as AudioSink.
class SilentSink : public AudioSink {
 public:
  // Takes as long as the frames would sound; each is heard as the time for it passes.
  std::size_t write(const std::int16_t*, std::size_t count,
                    const std::atomic<bool>& abort) override {
    // Waiting on the condition releases this lock, so discard and heardFrames can get in while a
    // write is blocked.
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t run = run_;
    current_ = Piece{Clock::now(), std::int64_t(count)};
    auto until = current_->start + durationOf(current_->frames);
    while (!abort && run == run_ && Clock::now() < until) woken_.wait_until(lock, until);
    // It must leave before touching heard_ or current_, or the old piece would be counted again in
    // the new run.
    if (run != run_) return std::size_t(takenBeforeDiscard_);  // discard counted it already
    std::int64_t taken = takenOf(*current_, Clock::now());
    current_.reset();
    // The piece moves from current_ to heard_ under one lock, so heardFrames never counts it twice
    // or misses it.
    heard_ += taken;
    return std::size_t(taken);
  }
  std::int64_t discard() override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Worked out before current_ is cleared, since the interrupted write returns this same number
    // to its caller.
    takenBeforeDiscard_ = current_ ? takenOf(*current_, Clock::now()) : 0;
    std::int64_t heard = heard_ + takenBeforeDiscard_;
    heard_ = 0;
    current_.reset();
    // The changed number ends the wait of a blocked write, even one whose abort flag is not set.
    ++run_;
    woken_.notify_all();
    return heard;
  }
  std::int64_t heardFrames() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return heard_ + (current_ ? takenOf(*current_, Clock::now()) : 0);
  }
  std::int64_t takenFrames() override { return heardFrames(); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Piece {
    Clock::time_point start;
    std::int64_t frames;
  };
  static Clock::duration durationOf(std::int64_t frames) {
    return std::chrono::microseconds(frames * 1000000 / kSampleRate);
  }
  // Capped at the piece's length, because a late wake-up would otherwise count more frames than
  // were given. Halfway through a one-second piece it gives kSampleRate / 2.
  static std::int64_t takenOf(const Piece& piece, Clock::time_point now) {
    auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - piece.start);
    return std::min<std::int64_t>(piece.frames, elapsed.count() * kSampleRate / 1000000);
  }

  std::mutex mutex_;
  std::condition_variable woken_;
  std::optional<Piece> current_;  // the write under way
  std::int64_t heard_ = 0;        // of the writes finished in this run
  std::uint64_t run_ = 0;         // goes up with each discard
  std::int64_t takenBeforeDiscard_ = 0;
};

class WavFileSink : public AudioSink {
 public:
  explicit WavFileSink(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    writeHeader();
  }
  // The constructor's header says zero data bytes; only this second one carries the real sizes.
  ~WavFileSink() override {
    if (!file_) return;
    writeHeader();
    std::fclose(file_);
  }
  std::size_t write(const std::int16_t* frames, std::size_t count,
                    const std::atomic<bool>&) override {
    // Under the lock, so that a discard counts a piece either wholly in its run or not at all.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_) return 0;
    std::fseek(file_, 0, SEEK_END);
    // An item is 4 bytes, two 16-bit samples, so the result counts whole stereo frames.
    std::size_t put = std::fwrite(frames, 4, count, file_);
    dataBytes_ += std::uint32_t(put * 4);
    std::fflush(file_);
    written_ += std::int64_t(put);
    return put;
  }
  std::int64_t discard() override {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the run's count restarts; the file keeps its sound and dataBytes_ goes on growing.
    return std::exchange(written_, 0);
  }
  std::int64_t heardFrames() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
  }
  std::int64_t takenFrames() override { return heardFrames(); }
  bool failed() override { return !file_; }

 private:
  void writeHeader() {
    if (!file_) return;
    // Bytes go out lowest first, as WAV requires, whatever the host's byte order.
    auto put32 = [this](std::uint32_t v) {
      std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                           std::uint8_t(v >> 24)};
      std::fwrite(b, 1, 4, file_);
    };
    auto put16 = [this](std::uint16_t v) {
      std::uint8_t b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
      std::fwrite(b, 1, 2, file_);
    };
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, file_);
    // The size of all that follows this field: 100 frames are 400 data bytes, so 436 here.
    put32(36 + dataBytes_);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    put32(16);
    put16(1);
    put16(2);
    put32(kSampleRate);
    put32(kSampleRate * 4);
    put16(4);
    put16(16);
    std::fwrite("data", 1, 4, file_);
    put32(dataBytes_);
    std::fflush(file_);
  }

  std::FILE* file_;
  std::mutex mutex_;
  std::uint32_t dataBytes_ = 0;
  std::int64_t written_ = 0;  // heard as soon as written
};

}  // namespace

std::unique_ptr<AudioSink> makeSilentSink() {
  return std::make_unique<SilentSink>();
}

std::unique_ptr<AudioSink> makeWavFileSink(const std::string& path) {
  return std::make_unique<WavFileSink>(path);
}

}  // namespace tuvo::audio
