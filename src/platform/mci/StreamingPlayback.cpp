#include "platform/mci/StreamingPlayback.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tuvo::mci {
namespace {
constexpr int kSectorsPerChunk = 75;  // a second of sound per read
}  // namespace

StreamingPlayback::StreamingPlayback(std::unique_ptr<AudioSink> sink, SectorReader reader)
    : sink_(std::move(sink)), reader_(std::move(reader)) {}

StreamingPlayback::~StreamingPlayback() {
  stopWorker();
}

void StreamingPlayback::setReader(SectorReader reader) {
  std::lock_guard<std::mutex> lock(readerMutex_);
  reader_ = std::move(reader);
}

void StreamingPlayback::stopWorker() {
  abort_ = true;
  sink_->discard();
  if (worker_.joinable()) worker_.join();
  abort_ = false;
}

void StreamingPlayback::play(const DiscLayout& disc, long from) {
  stopWorker();
  sink_->setPaused(false);
  disc_.emplace(disc);
  from_ = from;
  written_ = 0;
  finished_ = false;
  running_ = true;
  paused_ = false;
  worker_ = std::thread(&StreamingPlayback::work, this, disc, from);
}

void StreamingPlayback::work(DiscLayout disc, long from) {
  std::vector<std::int16_t> buffer(std::size_t(kSectorsPerChunk) * kFramesPerSector * 2);
  long frame = disc.nextAudioFrame(from);
  while (!abort_ && frame < disc.endFrame()) {
    int track = disc.trackAt(frame);
    long trackEnd = track == disc.lastTrack() ? disc.endFrame() : disc.start(track + 1);
    int count = int(std::min<long>(kSectorsPerChunk, trackEnd - frame));
    bool read = false;
    {
      std::lock_guard<std::mutex> lock(readerMutex_);
      read = reader_ && reader_(frame, count, buffer.data());
    }
    if (!read) {
      if (!reportedReadError_) {
        std::fprintf(
            stderr, "tuvo32: cannot read the disc's audio at sector %ld; playing silence\n", frame);
        reportedReadError_ = true;
      }
      std::fill(buffer.begin(), buffer.begin() + count * kFramesPerSector * 2, std::int16_t(0));
    }
    std::size_t frames = std::size_t(count) * kFramesPerSector;
    sink_->write(buffer.data(), frames, abort_);
    if (abort_) break;
    written_ += std::int64_t(frames);
    frame += count;
    if (frame >= trackEnd) frame = disc.nextAudioFrame(trackEnd);
  }
  finished_ = !abort_;
}

long StreamingPlayback::position() {
  if (!disc_) return from_;
  if (!running_) return frozen_;
  std::int64_t heard = std::max<std::int64_t>(0, written_ - sink_->queuedFrames());
  long frame = disc_->advance(from_, long(heard / kFramesPerSector));
  if (finished_ && sink_->queuedFrames() == 0) {
    running_ = false;
    frozen_ = disc_->endFrame();
    return frozen_;
  }
  return frame;
}

bool StreamingPlayback::running() {
  position();
  return running_;
}

void StreamingPlayback::pause() {
  paused_ = true;
  sink_->setPaused(true);
}

void StreamingPlayback::resume() {
  paused_ = false;
  sink_->setPaused(false);
}

void StreamingPlayback::stop() {
  frozen_ = position();
  running_ = false;
  paused_ = false;
  stopWorker();
}

}  // namespace tuvo::mci
