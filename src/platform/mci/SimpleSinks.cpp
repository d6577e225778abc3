// The silent sink, which keeps real time, and the WAV-file sink of the tests.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/mci/AudioSink.h"

namespace tuvo::mci {
namespace {

class SilentSink : public AudioSink {
 public:
  // Takes as long as the frames would sound; each is heard as it is taken.
  void write(const std::int16_t*, std::size_t count, const std::atomic<bool>& abort) override {
    // The wait below gives the mutex up, so discard can get in while a write is blocked.
    std::unique_lock<std::mutex> lock(mutex_);
    auto started = std::chrono::steady_clock::now();
    // One CD sector of 588 frames takes 588 * 1000000 / 44100 = 13333 microseconds.
    auto until = started + std::chrono::microseconds(std::int64_t(count) * 1000000 / kSampleRate);
    while (!abort && std::chrono::steady_clock::now() < until) woken_.wait_until(lock, until);
    auto elapsed = std::chrono::steady_clock::now() - started;
    // Turns the time really spent back into frames: an abort after 5000 microseconds counts 220. A
    // late wake-up would count too many, hence the cap at count below.
    std::int64_t taken = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count() *
                         kSampleRate / 1000000;
    heard_ += std::min<std::int64_t>(taken, std::int64_t(count));
  }
  std::int64_t discard() override {
    std::lock_guard<std::mutex> lock(mutex_);
    woken_.notify_all();
    // Hands over the count and restarts it at zero, so each frame is reported once.
    return std::exchange(heard_, 0);
  }
  std::int64_t queuedFrames() override { return 0; }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  std::int64_t heard_ = 0;
};

// The header goes out twice: at the start with a data size of zero, to hold its place, and again
// on destruction with the final size. When the file cannot be opened, frames are dropped and not
// counted.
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
  void write(const std::int16_t* frames, std::size_t count, const std::atomic<bool>&) override {
    if (!file_) return;
    std::fseek(file_, 0, SEEK_END);
    // One stereo frame is two 16-bit samples, 4 bytes.
    std::fwrite(frames, 4, count, file_);
    dataBytes_ += std::uint32_t(count * 4);
    written_ += std::int64_t(count);
    std::fflush(file_);
  }
  std::int64_t discard() override { return std::exchange(written_, 0); }
  std::int64_t queuedFrames() override { return 0; }

 private:
  void writeHeader() {
    if (!file_) return;
    // Shifting puts the low byte first, as WAV wants it, whatever the byte order of the machine.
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
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
    // the data chunk's head, then the samples. One sector of 2352 bytes gives 2388.
    put32(36 + dataBytes_);
    std::fwrite("WAVEfmt ", 1, 8, file_);
    // The format chunk is 16 bytes: PCM, two channels, frames per second, bytes per second, bytes
    // per frame, bits per sample.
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
  std::uint32_t dataBytes_ = 0;
  std::int64_t written_ = 0;
};

}  // namespace

std::unique_ptr<AudioSink> makeSilentSink() {
  return std::make_unique<SilentSink>();
}

std::unique_ptr<AudioSink> makeWavFileSink(const std::string& path) {
  return std::make_unique<WavFileSink>(path);
}

}  // namespace tuvo::mci
