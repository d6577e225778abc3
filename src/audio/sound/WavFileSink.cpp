// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV-file sink of the tests: everything taken goes into the file, heard at once.
#include <cstdio>
#include <utility>

#include "audio/sound/AudioSink.h"

namespace tuvo::audio {
namespace {

// Appends 16-bit stereo samples behind a header that is written twice: at construction with a data
// size of zero, which reserves its place, and at destruction with the final size. Until then the
// sizes in the file lag behind its data. If the file does not open, the null handle turns writing
// into a no-op.
class WavFileSink : public AudioSink {
 public:
  explicit WavFileSink(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
    writeHeader();
  }
  ~WavFileSink() override {
    if (!file_) return;
    writeHeader();
    std::fclose(file_);
  }
  WavFileSink(const WavFileSink&) = delete;
  WavFileSink& operator=(const WavFileSink&) = delete;

  // Nothing queues up, so a full second of sample frames fits however much was written.
  std::size_t room() override { return file_ ? std::size_t(kSampleRate) : 0; }
  void write(const std::int16_t* sampleFrames, std::size_t count) override {
    if (!file_) return;
    std::fseek(file_, 0, SEEK_END);
    const std::size_t put = std::fwrite(sampleFrames, 4, count, file_);
    dataBytes_ += std::uint32_t(put * kSampleFrameBytes);
    std::fflush(file_);
    written_ += std::int64_t(put);
  }
  // Restarts the run's count but leaves dataBytes_ and the file alone, so the next run is appended
  // and the final header covers both.
  std::int64_t discard() override { return std::exchange(written_, 0); }
  std::int64_t heardSampleFrames() override { return written_; }
  std::int64_t takenSampleFrames() override { return written_; }
  bool sounding() override { return false; }

 private:
  void writeHeader() {
    if (!file_) return;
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
    // The RIFF size leaves out the first eight bytes: 44 header bytes less 8 is 36, so 400 data
    // bytes give 436.
    put32(36 + dataBytes_);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    put32(16);
    put16(1);
    put16(2);
    put32(kSampleRate);
    put32(std::uint32_t(kSampleRate * kSampleFrameBytes));
    put16(4);
    put16(16);
    std::fwrite("data", 1, 4, file_);
    put32(dataBytes_);
    std::fflush(file_);
  }

  std::FILE* file_;
  std::uint32_t dataBytes_ = 0;
  std::int64_t written_ = 0;  // heard as soon as written
};

}  // namespace

std::unique_ptr<AudioSink> makeWavFileSink(const std::string& path) {
  return std::make_unique<WavFileSink>(path);
}

}  // namespace tuvo::audio
