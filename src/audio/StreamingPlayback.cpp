// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Play from the disc's sectors into a sound sink on a worker thread, the position being the sample
// heard.
#include "audio/StreamingPlayback.h"

#include <pthread.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tuvo::audio {
namespace {
constexpr int kSectorsPerChunk = 75;  // a second of sound per read
constexpr int kFirstChunk = 4;        // a run starts with a short read, to be heard at once
// A stop this close to the end of a run that has read all it will play lets the rest be heard:
// the deck stops at the end of the disc within its last second.
constexpr std::int64_t kPlayedOutFrames = kSampleRate * 6 / 5;
}  // namespace

StreamingPlayback::StreamingPlayback(std::unique_ptr<AudioSink> sink, SectorReader reader)
    : sink_(std::move(sink)), reader_(std::move(reader)) {}

StreamingPlayback::~StreamingPlayback() {
  stopAndJoin();
}

void StreamingPlayback::stopAndJoin() {
  stop();
  for (auto& run : leftReading_) run->thread.join();
  leftReading_.clear();
}

void StreamingPlayback::setReader(SectorReader reader) {
  std::lock_guard<std::mutex> lock(readerMutex_);
  reader_ = std::move(reader);
}

std::int64_t StreamingPlayback::stopRun() {
  if (run_) run_->abort = true;
  std::int64_t heard = sink_->discard();
  if (run_) {
    // A worker in a read is not waited for: it sees the abort when the read returns.
    if (run_->reading) {
      leftReading_.push_back(std::move(run_));
    } else {
      run_->thread.join();
    }
    run_.reset();
  }
  joinEndedRuns();
  return heard;
}

void StreamingPlayback::joinEndedRuns() {
  std::erase_if(leftReading_, [](std::unique_ptr<Run>& run) {
    if (!run->done) return false;
    run->thread.join();
    return true;
  });
}

void StreamingPlayback::startRun(Origin origin) {
  origin_ = origin;
  run_ = std::make_unique<Run>();
  run_->thread = std::thread(&StreamingPlayback::work, this, std::ref(*run_), *disc_, origin);
}

StreamingPlayback::Origin StreamingPlayback::originAfter(std::int64_t heardFrames) const {
  std::int64_t samples = origin_.skip + std::max<std::int64_t>(0, heardFrames - origin_.lead);
  return Origin{disc_->advance(origin_.frame, long(samples / kFramesPerSector)),
                int(samples % kFramesPerSector)};
}

std::int64_t StreamingPlayback::unheard() {
  if (!run_) return 0;
  return origin_.lead + run_->written - std::max<std::int64_t>(sink_->heardFrames(), 0);
}

bool StreamingPlayback::playingOut() {
  return disc_ && running_ && !paused_ && run_ && run_->finished && unheard() <= kPlayedOutFrames;
}

void StreamingPlayback::letPlayOut() {
  run_->thread.join();  // it has ended, and told the sink that nothing more comes
  run_.reset();
  joinEndedRuns();
}

void StreamingPlayback::play(const DiscLayout& disc, long from) {
  // The deck goes on elsewhere in the last moments of a run that has read all it plays (at the
  // end of the disc, or of a track that ends play): they are heard to the end, however little
  // is left, and the new run follows them without a gap (a sink that has played out first takes
  // it where it reads).
  std::int64_t lead = 0;
  if (playingOut()) {
    lead = origin_.lead + run_->written;
    letPlayOut();
  } else {
    stopRun();
  }
  disc_.emplace(disc);
  running_ = true;
  paused_ = false;
  startRun(Origin{from, 0, lead});
}

void StreamingPlayback::work(Run& run, DiscLayout disc, Origin origin) {
  pthread_setname_np(pthread_self(), "tuvo-playback");
  std::vector<std::int16_t> buffer(std::size_t(kSectorsPerChunk) * kFramesPerSector * 2);
  long frame = disc.nextAudioFrame(origin.frame);
  int skip = frame == origin.frame ? origin.skip : 0;  // samples of the first sector heard already
  while (!run.abort && frame < disc.leadOut()) {
    int track = disc.trackAt(frame);
    long trackEnd = disc.end(track);
    int chunk = run.written == 0 ? kFirstChunk : kSectorsPerChunk;
    int count = int(std::min<long>(chunk, trackEnd - frame));
    bool read = false;
    {
      // Marked before the abort is looked at again, so a stop either sees the read coming or
      // this worker sees the stop.
      run.reading = true;
      if (run.abort) {
        run.reading = false;
        break;
      }
      // The reader is taken, not held, through the read: a new run must not wait for an old one
      // still in a slow read.
      SectorReader reader;
      {
        std::lock_guard<std::mutex> lock(readerMutex_);
        reader = reader_;
      }
      read = reader && reader(frame, count, buffer.data());
      run.reading = false;
    }
    if (run.abort) break;
    if (!read) {
      if (!reportedReadError_) {
        std::fprintf(
            stderr, "tuvo32: cannot read the disc's audio at sector %ld; playing silence\n", frame);
        reportedReadError_ = true;
      }
      std::fill(buffer.begin(), buffer.begin() + count * kFramesPerSector * 2, std::int16_t(0));
    }
    std::size_t frames = std::size_t(count) * kFramesPerSector - std::size_t(skip);
    std::size_t taken = sink_->write(buffer.data() + std::size_t(skip) * 2, frames, run.abort);
    run.written += std::int64_t(taken);
    if (run.abort) break;
    skip = 0;
    frame += count;
    if (frame >= trackEnd) {
      if (endsWithTrack_) break;  // the player goes on elsewhere: nothing of the next track
      frame = disc.nextAudioFrame(trackEnd);
    }
  }
  run.end = std::min(frame, disc.endFrame());
  // Played to its end: what the sink holds plays out to the last sample, then it rests.
  if (!run.abort) sink_->finish();
  run.finished = !run.abort;
  run.done = true;
}

long StreamingPlayback::position() {
  if (!disc_) return origin_.frame;
  if (!running_) return frozen_;
  if (paused_) return origin_.frame;
  std::int64_t heard = std::max<std::int64_t>(sink_->heardFrames(), 0);
  if (run_ && run_->finished && heard >= origin_.lead + run_->written) {
    running_ = false;
    frozen_ = run_->end;
    return frozen_;
  }
  return originAfter(heard).frame;
}

bool StreamingPlayback::running() {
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
  frozen_ = position();
  // In the last second of the disc what the sink holds plays out.
  const bool endsOnItsOwn = playingOut();
  running_ = false;
  paused_ = false;
  if (endsOnItsOwn) {
    letPlayOut();
  } else {
    stopRun();
  }
}

}  // namespace tuvo::audio
