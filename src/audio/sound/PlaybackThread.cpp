// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Play from the disc's sectors into a sound sink on the deck's playback thread, the position
// being the sample heard.
#include "audio/sound/PlaybackThread.h"

#include <pthread.h>

#include <algorithm>

#include "platform/diagnostics/Diagnostics.h"

namespace tuvo::audio {
namespace {
constexpr int kSectorsPerChunk = 75;  // a second of sound per read
constexpr int kFirstChunk = 4;        // a run starts with a short read, to be heard at once
// A stop this close to the end of a run that has read all it will play lets the rest be heard:
// the deck stops at the end of the disc within its last second.
constexpr std::int64_t kPlayedOutFrames = kSampleRate * 6 / 5;
// The most handed to a sink that takes everything at once (a file) before the orders are looked
// at again.
constexpr std::int64_t kMostAtOnce = 2 * kSampleRate;
// The least handed to a sink at a time (unless less is left): a sink whose room grows with its
// clock is not fed a few frames at a time, as fast as the thread can go.
constexpr std::size_t kLeastAtOnce = kSampleRate / 10;
}  // namespace

PlaybackThread::PlaybackThread(std::unique_ptr<AudioSink> sink, SectorReader reader)
    : sink_(std::move(sink)), reader_(std::move(reader)) {
  thread_ = std::thread(&PlaybackThread::run, this);
}

PlaybackThread::~PlaybackThread() {
  shutDown();
}

void PlaybackThread::shutDown() {
  {
    threads::Lock lock(ordersMutex_);
    quit_ = true;
  }
  loop_.quit();
  if (thread_.joinable()) thread_.join();
}

bool PlaybackThread::onServer() const {
  threads::Lock lock(snapshotMutex_);
  return snapshot_.onServer;
}

// ---- The deck's side: orders given at once, the position from the last snapshot. ----

void PlaybackThread::give(Order order) {
  {
    threads::Lock lock(ordersMutex_);
    orders_.push_back(std::move(order));
  }
  ++ordersGiven_;
  loop_.wake();
}

void PlaybackThread::play(const DiscLayout& disc, long from) {
  deckSide_.plays();
  deckDisc_.emplace(disc);
  deckRunning_ = true;
  deckPaused_ = false;
  shown_ = from;
  give(Order{Order::Kind::Play, disc, from});
}

void PlaybackThread::pause() {
  deckSide_.plays();
  if (!running() || deckPaused_) return;
  shown_ = position();  // until the thread has found the exact sample heard last
  deckPaused_ = true;
  give(Order{Order::Kind::Pause, std::nullopt, 0});
}

void PlaybackThread::resume() {
  deckSide_.plays();
  if (!deckRunning_ || !deckPaused_) return;
  shown_ = position();
  deckPaused_ = false;
  give(Order{Order::Kind::Resume, std::nullopt, 0});
}

void PlaybackThread::stop() {
  deckSide_.plays();
  shown_ = position();
  deckRunning_ = false;
  deckPaused_ = false;
  give(Order{Order::Kind::Stop, std::nullopt, 0});
}

bool PlaybackThread::running() {
  deckSide_.plays();
  position();
  return deckRunning_;
}

bool PlaybackThread::paused() {
  deckSide_.plays();
  return running() && deckPaused_;
}

PlaybackThread::Origin PlaybackThread::after(const DiscLayout& disc, const Origin& origin,
                                             std::int64_t heard) {
  const std::int64_t samples = origin.skip + std::max<std::int64_t>(0, heard - origin.lead);
  return Origin{disc.advance(origin.frame, long(samples / kFramesPerSector)),
                int(samples % kFramesPerSector), 0};
}

long PlaybackThread::position() {
  deckSide_.plays();
  if (!deckDisc_ || !deckRunning_) return shown_;
  Snapshot known;
  {
    threads::Lock lock(snapshotMutex_);
    known = snapshot_;
  }
  // The thread has not yet done what was asked last: the deck shows where that puts it.
  if (known.ordersDone < ordersGiven_) return shown_;
  if (deckPaused_) return shown_ = known.origin.frame;
  // Between snapshots what is heard moves on with the clock, never past what the sink took.
  std::int64_t heard = known.heard;
  if (known.sounding) {
    heard += std::max<std::int64_t>(0, framesIn(std::chrono::steady_clock::now() - known.at));
  }
  heard = std::min(heard, known.taken);
  if (known.finished && heard >= known.taken) {
    deckRunning_ = false;  // played out to its last sample
    return shown_ = known.end;
  }
  const long frame = after(*deckDisc_, known.origin, heard).frame;
  // Within one run the position never goes back, however the estimate and the server's figures
  // take turns.
  if (estimateOf_ != known.ordersDone) {
    estimateOf_ = known.ordersDone;
    lastEstimate_ = frame;
  }
  lastEstimate_ = std::max(lastEstimate_, frame);
  return lastEstimate_;
}

// ---- The thread's side. ----

void PlaybackThread::run() {
  pthread_setname_np(pthread_self(), "tuvo-playback");
  playbackSide_.plays();
  sink_->attach(loop_);
  for (;;) {
    // Whatever a wake from now on is for (an order, sectors read ahead) is looked at below, or
    // the wait at the end does not begin.
    loop_.takeWoken();
    std::deque<Order> orders;
    {
      threads::Lock lock(ordersMutex_);
      if (quit_) break;
      orders.swap(orders_);
    }
    for (Order& order : orders) {
      carryOut(order);
      ++ordersDone_;
    }
    const bool more = pump();
    publish();
    if (more || loop_.woken()) {
      loop_.runOnce(std::chrono::steady_clock::now());
    } else {
      loop_.runOnce(sink_->nextLook());
    }
  }
  // The sink goes on this thread, in whose loop it lives; it waits for nothing as it goes.
  sink_.reset();
}

void PlaybackThread::carryOut(Order& order) {
  switch (order.kind) {
    case Order::Kind::Play: {
      // The deck goes on elsewhere in the last moments of a run that has read all it plays (at
      // the end of the disc, or of a track that ends play): they are heard to the end, however
      // little is left, and the new run follows them without a gap.
      std::int64_t lead = 0;
      if (playingOut()) {
        lead = origin_.lead + written_;
      } else {
        endRun();
      }
      disc_ = std::move(order.disc);
      running_ = true;
      paused_ = false;
      startRun(Origin{order.from, 0, lead});
      break;
    }
    case Order::Kind::Pause:
      if (!running_ || paused_ || !disc_) break;
      // Play goes on from the sample after the last one heard.
      origin_ = after(*disc_, origin_, endRun());
      paused_ = true;
      break;
    case Order::Kind::Resume:
      if (!running_ || !paused_) break;
      paused_ = false;
      startRun(origin_);
      break;
    case Order::Kind::Stop: {
      // In the last second of the disc what the sink holds plays out.
      const bool endsOnItsOwn = playingOut();
      running_ = false;
      paused_ = false;
      if (!endsOnItsOwn) endRun();
      break;
    }
  }
}

void PlaybackThread::startRun(Origin origin) {
  origin_ = origin;
  inRun_ = true;
  nextFrame_ = disc_->nextAudioFrame(origin.frame);
  skip_ = nextFrame_ == origin.frame ? origin.skip : 0;
  readAll_ = nextFrame_ >= disc_->leadOut();
  end_ = std::min(nextFrame_, disc_->endFrame());
  toldFinish_ = false;
  written_ = 0;
  firstRead_ = true;
  chunk_.clear();
  chunkFrom_ = 0;
  deEmphasis_.reset();
}

std::int64_t PlaybackThread::endRun() {
  const std::int64_t heard = sink_->discard();
  inRun_ = false;
  toldFinish_ = false;
  chunk_.clear();
  chunkFrom_ = 0;
  return heard;
}

bool PlaybackThread::playingOut() {
  if (!disc_ || !running_ || paused_ || !inRun_ || !toldFinish_) return false;
  const std::int64_t unheard =
      origin_.lead + written_ - std::max<std::int64_t>(sink_->heardFrames(), 0);
  return unheard <= kPlayedOutFrames;
}

bool PlaybackThread::pump() {
  if (!inRun_) return false;
  std::int64_t handed = 0;
  while (handed < kMostAtOnce) {
    if (chunkFrom_ == chunk_.size()) {
      if (readAll_) {
        // Played to its end: what the sink holds plays out to the last sample, then it rests.
        if (!toldFinish_) sink_->finish();
        toldFinish_ = true;
        return false;
      }
      if (sink_->room() < kLeastAtOnce || !readNextChunk()) return false;
    }
    const std::size_t room = sink_->room();
    const std::size_t left = (chunk_.size() - chunkFrom_) / 2;
    if (room < std::min(kLeastAtOnce, left)) return false;
    const std::size_t frames = std::min(room, left);
    sink_->write(chunk_.data() + chunkFrom_, frames);
    chunkFrom_ += 2 * frames;
    written_ += std::int64_t(frames);
    handed += std::int64_t(frames);
  }
  return true;
}

bool PlaybackThread::readNextChunk() {
  const int track = disc_->trackAt(nextFrame_);
  const long trackEnd = disc_->end(track);
  const int count =
      int(std::min<long>(firstRead_ ? kFirstChunk : kSectorsPerChunk, trackEnd - nextFrame_));
  chunk_.resize(std::size_t(count) * kFramesPerSector * 2);
  const SectorRead read = reader_ ? reader_(nextFrame_, count, chunk_.data()) : SectorRead::Failed;
  if (read == SectorRead::Later || read == SectorRead::Gone) {
    chunk_.clear();
    chunkFrom_ = 0;
    return false;
  }
  if (read == SectorRead::Failed) {
    if (!reportedReadError_) {
      diagnostics::warn("", "cannot read the disc's audio at sector " + std::to_string(nextFrame_) +
                                "; playing silence");
      reportedReadError_ = true;
    }
    std::fill(chunk_.begin(), chunk_.end(), std::int16_t(0));
  }
  // A chunk never runs past its track's end, so the filter comes in and goes out at the exact
  // first sample of a track; every track without pre-emphasis is heard as it was read.
  if (disc_->preEmphasis(track) != PreEmphasis::None) {
    deEmphasis_.apply(chunk_.data(), std::size_t(count) * kFramesPerSector);
  } else {
    deEmphasis_.reset();
  }
  chunkFrom_ = std::size_t(skip_) * 2;  // samples of the first sector heard already
  skip_ = 0;
  firstRead_ = false;
  nextFrame_ += count;
  if (nextFrame_ >= trackEnd) {
    if (endsWithTrack_) {
      readAll_ = true;  // the player goes on elsewhere: nothing of the next track
    } else {
      nextFrame_ = disc_->nextAudioFrame(trackEnd);
      readAll_ = nextFrame_ >= disc_->leadOut();
    }
  }
  end_ = std::min(nextFrame_, disc_->endFrame());
  return true;
}

void PlaybackThread::publish() {
  Snapshot now;
  now.at = std::chrono::steady_clock::now();
  if (inRun_) {
    now.heard = std::max<std::int64_t>(sink_->heardFrames(), 0);
    now.taken = origin_.lead + written_;
    now.sounding = sink_->sounding();
    // Played out to its last sample: the run is over, and the sink rests.
    if (toldFinish_ && now.heard >= now.taken) {
      inRun_ = false;
      running_ = false;
    }
  }
  now.ordersDone = ordersDone_;
  now.origin = origin_;
  now.finished = toldFinish_;
  now.end = end_;
  now.onServer = sink_->onServer();
  threads::Lock lock(snapshotMutex_);
  snapshot_ = now;
}

}  // namespace tuvo::audio
