// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the test sound server's pipe sink writes, read as it comes.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "sound/AnsweringServer.h"

namespace tuvo::testing {

inline constexpr std::size_t kBytesPerSecond = 44100 * 4;

// The bytes of address sample frames from a disc frame on, as the server plays them.
inline std::string addressBytes(long firstSampleFrame, long sampleFrames) {
  std::string bytes;
  for (long n = firstSampleFrame; n < firstSampleFrame + sampleFrames; ++n) {
    std::uint16_t left = std::uint16_t(n & 0xFFFF), right = std::uint16_t(0x4000 | (n >> 16));
    for (std::uint16_t sample : {left, right}) {
      bytes += char(sample & 0xFF);
      bytes += char(sample >> 8);
    }
  }
  return bytes;
}

// Leaves out the sample frames that are all zero: the silence a sink plays while a stream is
// corked, and between what it is given.
inline std::string withoutSilence(const std::string& bytes) {
  std::string kept;
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    if (bytes.compare(i, 4, std::string(4, '\0')) != 0) kept.append(bytes, i, 4);
  }
  return kept;
}

// The disc frame of the last whole sample frame in bytes that came from the server.
inline long lastSampleFrameIn(const std::string& bytes) {
  if (bytes.size() < 4) return -1;
  std::size_t at = (bytes.size() / 4 - 1) * 4;
  auto word = [&](std::size_t offset) {
    return long(std::uint8_t(bytes[offset])) | long(std::uint8_t(bytes[offset + 1])) << 8;
  };
  long low = word(at), high = word(at + 2);
  if ((high & 0x4000) == 0) return -1;  // silence, not the disc
  return (high & 0x3FFF) << 16 | low;
}

// What the sound server's pipe sink writes, or a recording of a sink, read as it comes.
class PipeReader {
 public:
  // PipeWire's pipe sink writes a cycle of its graph's clock at a time and drops one that does
  // not fit, so with the kernel's 64 KiB (0.37 s) a test thread held up a moment on a loaded
  // machine lost cycles of sound, as if the program had: its pipe is made to hold seconds.
  // PulseAudio's waits for room and keeps its time by the pipe, which stays as it is.
  explicit PipeReader(const char* path) : fd_(::open(path, O_RDONLY | O_NONBLOCK)) {
    if (fd_ >= 0 && onPipeWire()) {
      ::fcntl(fd_, F_SETPIPE_SZ, 1 << 20);
    }
  }
  // The reading end of a pipe of the test's own, which the reader now owns (a recording of a
  // sink's monitor): made to hold seconds, as above.
  explicit PipeReader(int readEnd) : fd_(readEnd) {
    if (fd_ < 0) return;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd_, F_SETPIPE_SZ, 1 << 20);
  }
  ~PipeReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  PipeReader(const PipeReader&) = delete;
  PipeReader& operator=(const PipeReader&) = delete;
  bool ok() const { return fd_ >= 0; }
  void drain() { available(); }
  // Everything the pipe holds now, without waiting.
  std::string available() {
    leftOver_.clear();
    std::string bytes;
    char buffer[65536];
    for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      bytes.append(buffer, std::size_t(got));
    }
    return bytes;
  }
  // Everything that comes within a while. PulseAudio's pipe sink writes silence while nothing
  // plays; PipeWire's writes nothing then.
  std::string readFor(std::chrono::milliseconds time) {
    std::string received = std::exchange(leftOver_, std::string());
    char buffer[65536];
    const auto until = std::chrono::steady_clock::now() + time;
    for (auto now = std::chrono::steady_clock::now(); now < until;
         now = std::chrono::steady_clock::now()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, int(left.count()) + 1) <= 0) continue;
      ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got > 0) received.append(buffer, std::size_t(got));
    }
    return received;
  }
  // Reads until the stream holds `wanted` bytes from the first place where `start` appears, and
  // returns those bytes; what was read beyond them is kept for the next call. Empty when start
  // does not come within the bound: by default two seconds of stream, the second a sound
  // should take to follow an action and what the pipe and the sink hold.
  std::string readFrom(const std::string& start, std::size_t wanted,
                       std::size_t bound = 2 * kBytesPerSecond) {
    std::string received = std::exchange(leftOver_, std::string());
    searched_.clear();
    char buffer[65536];
    std::size_t found = std::string::npos;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      if (found == std::string::npos) found = received.find(start);
      if (found != std::string::npos && received.size() - found >= wanted) {
        leftOver_ = received.substr(found + wanted);
        return received.substr(found, wanted);
      }
      bool searchedEnough = found == std::string::npos && received.size() >= bound;
      if (searchedEnough || std::chrono::steady_clock::now() >= deadline) {
        searched_ = std::move(received);
        return {};
      }
      pollfd ready{fd_, POLLIN, 0};
      if (::poll(&ready, 1, 200) <= 0) continue;
      ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got > 0) received.append(buffer, std::size_t(got));
    }
  }

  // After a readFrom that found nothing: the first disc frame among what it read, or -1.
  long firstSampleFrameSearched() const {
    for (std::size_t at = 0; at + 4 <= searched_.size(); at += 4) {
      if (long sampleFrame = lastSampleFrameIn(searched_.substr(at, 4)); sampleFrame >= 0)
        return sampleFrame;
    }
    return -1;
  }

 private:
  int fd_;
  std::string leftOver_;
  std::string searched_;
};

}  // namespace tuvo::testing
