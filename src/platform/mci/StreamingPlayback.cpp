/*
 * Turns a disc position into sound in runs: each run is one worker thread that reads sectors and
 * pushes them into the sink until the disc ends or abort_ is set. stopRun ends a run and tells how
 * much of it was heard, and originAfter turns that into the place where the next one starts. The
 * control methods share origin_, running_ and paused_ without a lock, so one thread must make all
 * those calls.
 */
#include "platform/mci/StreamingPlayback.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tuvo::mci {
namespace {
constexpr int kSectorsPerChunk = 75;  // a second of sound per read
constexpr int kFirstChunk = 4;        // a run starts with a short read, to be heard at once
}  // namespace

StreamingPlayback::StreamingPlayback(std::unique_ptr<AudioSink> sink, SectorReader reader)
    : sink_(std::move(sink)), reader_(std::move(reader)) {}

StreamingPlayback::~StreamingPlayback() {
  stopRun();
}

// Waits for a read in progress, since work holds the same mutex while it reads; the old reader is
// not called again afterwards.
void StreamingPlayback::setReader(SectorReader reader) {
  std::lock_guard<std::mutex> lock(readerMutex_);
  reader_ = std::move(reader);
}

std::int64_t StreamingPlayback::stopRun() {
  abort_ = true;
  std::int64_t heard = sink_->discard();
  // abort_ may drop only after the join, or the worker could miss it and play on.
  if (worker_.joinable()) worker_.join();
  abort_ = false;
  return heard;
}

void StreamingPlayback::startRun(Origin origin) {
  origin_ = origin;
  written_ = 0;
  finished_ = false;
  worker_ = std::thread(&StreamingPlayback::work, this, *disc_, origin);
}

StreamingPlayback::Origin StreamingPlayback::originAfter(std::int64_t heardFrames) const {
  // With 588 frames to a sector, skip 100 and 1000 heard make 1100: one sector on, skip 512.
  std::int64_t samples = origin_.skip + heardFrames;
  return Origin{disc_->advance(origin_.frame, long(samples / kFramesPerSector)),
                int(samples % kFramesPerSector)};
}

void StreamingPlayback::play(const DiscLayout& disc, long from) {
  stopRun();
  disc_.emplace(disc);
  running_ = true;
  paused_ = false;
  startRun(Origin{from, 0});
}

void StreamingPlayback::work(DiscLayout disc, Origin origin) {
  std::vector<std::int16_t> buffer(std::size_t(kSectorsPerChunk) * kFramesPerSector * 2);
  long frame = disc.nextAudioFrame(origin.frame);
  int skip = frame == origin.frame ? origin.skip : 0;  // samples of the first sector heard already
  while (!abort_ && frame < disc.endFrame()) {
    int track = disc.trackAt(frame);
    long trackEnd = track == disc.lastTrack() ? disc.endFrame() : disc.start(track + 1);
    int chunk = written_ == 0 ? kFirstChunk : kSectorsPerChunk;
    // Clipped at the track's end, because the next track may hold data.
    int count = int(std::min<long>(chunk, trackEnd - frame));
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
    // Four sectors with skip 512 leave 2352 - 512 = 1840 frames, starting 1024 values into the
    // buffer.
    std::size_t frames = std::size_t(count) * kFramesPerSector - std::size_t(skip);
    std::size_t taken = sink_->write(buffer.data() + std::size_t(skip) * 2, frames, abort_);
    written_ += std::int64_t(taken);
    if (abort_) break;
    skip = 0;
    frame += count;
    if (frame >= trackEnd) frame = disc.nextAudioFrame(trackEnd);
  }
  finished_ = !abort_;
}

long StreamingPlayback::position() {
  if (!disc_) return origin_.frame;
  if (!running_) return frozen_;
  if (paused_) return origin_.frame;
  std::int64_t heard = std::max<std::int64_t>(sink_->heardFrames(), 0);
  // Reading ends before the sound does, so play is over only once everything written was heard.
  if (finished_ && heard >= written_) {
    running_ = false;
    frozen_ = disc_->endFrame();
    return frozen_;
  }
  return originAfter(heard).frame;
}

bool StreamingPlayback::running() {
  // Called for its side effect: it clears running_ when the end was heard.
  position();
  return running_;
}

void StreamingPlayback::pause() {
  if (!running() || paused_) return;
  origin_ = originAfter(stopRun());  // play goes on from the sample after the last one heard
  paused_ = true;
}

void StreamingPlayback::resume() {
  if (!running_ || !paused_) return;
  paused_ = false;
  startRun(origin_);
}

void StreamingPlayback::stop() {
  // Taken while running_ still holds; afterwards position would give the old frozen_.
  frozen_ = position();
  running_ = false;
  paused_ = false;
  stopRun();
}

}  // namespace tuvo::mci
