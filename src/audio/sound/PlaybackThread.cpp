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
constexpr std::int64_t kPlayedOutSampleFrames = kSampleRate * 6 / 5;
// The most handed to a sink that takes everything at once (a file) before the orders are looked
// at again.
constexpr std::int64_t kMostAtOnce = 2 * kSampleRate;
// The least handed to a sink at a time (unless less is left): a sink whose room grows with its
// clock is not fed a few sample frames at a time, as fast as the thread can go.
constexpr std::size_t kLeastAtOnce = kSampleRate / 10;
}  // namespace

PlaybackThread::PlaybackThread(std::unique_ptr<AudioSink> sink, SectorReader reader,
                               diagnostics::Reporter& reporter)
    : reporter_(reporter), sink_(std::move(sink)), reader_(std::move(reader)) {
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

void PlaybackThread::play(const DiscLayout& disc, long fromSector) {
  deckSide_.plays();
  deckDisc_.emplace(disc);
  deckPlays_ = true;
  deckPaused_ = false;
  shownSector_ = fromSector;
  give(Order{Order::Kind::Play, disc, fromSector});
}

void PlaybackThread::pause() {
  deckSide_.plays();
  if (!running() || deckPaused_) return;
  shownSector_ = positionInSectors();  // until the thread has found the exact sample heard last
  deckPaused_ = true;
  give(Order{Order::Kind::Pause, std::nullopt, 0});
}

void PlaybackThread::resume() {
  deckSide_.plays();
  if (!deckPlays_ || !deckPaused_) return;
  shownSector_ = positionInSectors();
  deckPaused_ = false;
  give(Order{Order::Kind::Resume, std::nullopt, 0});
}

void PlaybackThread::stop() {
  deckSide_.plays();
  shownSector_ = positionInSectors();
  deckPlays_ = false;
  deckPaused_ = false;
  give(Order{Order::Kind::Stop, std::nullopt, 0});
}

PlaybackThread::Snapshot PlaybackThread::known() const {
  threads::Lock lock(snapshotMutex_);
  return snapshot_;
}

bool PlaybackThread::caughtUp(const Snapshot& known) const {
  return known.ordersDone >= ordersGiven_;
}

bool PlaybackThread::running() const {
  deckSide_.plays();
  if (!deckPlays_) return false;
  const Snapshot now = known();
  return !(caughtUp(now) && now.playedOut);
}

bool PlaybackThread::paused() const {
  deckSide_.plays();
  return running() && deckPaused_;
}

PlaybackThread::Origin PlaybackThread::after(const DiscLayout& disc, const Origin& origin,
                                             std::int64_t heardSampleFrames) {
  const std::int64_t sampleFrames =
      origin.skipSampleFrames +
      std::max<std::int64_t>(0, heardSampleFrames - origin.leadSampleFrames);
  return Origin{disc.advance(origin.sector, long(sampleFrames / kSampleFramesPerSector)),
                int(sampleFrames % kSampleFramesPerSector), 0};
}

long PlaybackThread::positionInSectors() const {
  deckSide_.plays();
  if (!deckDisc_ || !deckPlays_) return shownSector_;
  const Snapshot now = known();
  // The thread has not yet done what was asked last: the deck shows where that puts it.
  if (!caughtUp(now)) return shownSector_;
  if (now.playedOut) return now.endSector;
  if (deckPaused_) return now.origin.sector;
  // Between snapshots what is heard moves on with the clock, never past what the sink took.
  std::int64_t heard = now.heardSampleFrames;
  if (now.sounding) {
    heard += std::max<std::int64_t>(0, sampleFramesIn(std::chrono::steady_clock::now() - now.at));
  }
  heard = std::min(heard, now.takenSampleFrames);
  long sector = after(*deckDisc_, now.origin, heard).sector;
  if (now.finished) sector = std::min(sector, now.endSector);
  // Within one run the position never goes back, however the estimate and the server's figures
  // take turns.
  if (furthestToldOf_ != now.ordersDone) {
    furthestToldOf_ = now.ordersDone;
    furthestToldSector_ = sector;
  }
  furthestToldSector_ = std::max(furthestToldSector_, sector);
  return furthestToldSector_;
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
        lead = origin_.leadSampleFrames + writtenSampleFrames_;
      } else {
        endRun();
      }
      disc_ = std::move(order.disc);
      running_ = true;
      paused_ = false;
      startRun(Origin{order.fromSector, 0, lead});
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
  nextSector_ = disc_->nextAudioSector(origin.sector);
  skipSampleFrames_ = nextSector_ == origin.sector ? origin.skipSampleFrames : 0;
  readAll_ = nextSector_ >= disc_->leadOut();
  endSector_ = std::min(nextSector_, disc_->endSector());
  toldFinish_ = false;
  writtenSampleFrames_ = 0;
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
  const std::int64_t unheard = origin_.leadSampleFrames + writtenSampleFrames_ -
                               std::max<std::int64_t>(sink_->heardSampleFrames(), 0);
  return unheard <= kPlayedOutSampleFrames;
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
    const std::size_t sampleFrames = std::min(room, left);
    sink_->write(chunk_.data() + chunkFrom_, sampleFrames);
    chunkFrom_ += 2 * sampleFrames;
    writtenSampleFrames_ += std::int64_t(sampleFrames);
    handed += std::int64_t(sampleFrames);
  }
  return true;
}

bool PlaybackThread::readNextChunk() {
  const int track = disc_->trackAt(nextSector_);
  const long trackEnd = disc_->end(track);
  const int count =
      int(std::min<long>(firstRead_ ? kFirstChunk : kSectorsPerChunk, trackEnd - nextSector_));
  chunk_.resize(std::size_t(count) * kSamplesPerSector);
  const SectorRead read = reader_ ? reader_(nextSector_, count, chunk_.data()) : SectorRead::Failed;
  if (read == SectorRead::Later || read == SectorRead::Gone) {
    chunk_.clear();
    chunkFrom_ = 0;
    return false;
  }
  if (read == SectorRead::Failed) {
    if (!reportedReadError_) {
      reporter_.warn("", "cannot read the disc's audio at sector " + std::to_string(nextSector_) +
                             "; playing silence");
      reportedReadError_ = true;
    }
    std::fill(chunk_.begin(), chunk_.end(), std::int16_t(0));
  }
  // A chunk never runs past its track's end, so the filter comes in and goes out at the exact
  // first sample of a track; every track without pre-emphasis is heard as it was read.
  if (disc_->preEmphasis(track) != PreEmphasis::None) {
    deEmphasis_.apply(chunk_.data(), std::size_t(count) * kSampleFramesPerSector);
  } else {
    deEmphasis_.reset();
  }
  chunkFrom_ = std::size_t(skipSampleFrames_) * 2;  // samples of the first sector heard already
  skipSampleFrames_ = 0;
  firstRead_ = false;
  nextSector_ += count;
  if (nextSector_ >= trackEnd) {
    if (endsWithTrack_) {
      readAll_ = true;  // the player goes on elsewhere: nothing of the next track
    } else {
      nextSector_ = disc_->nextAudioSector(trackEnd);
      readAll_ = nextSector_ >= disc_->leadOut();
    }
  }
  endSector_ = std::min(nextSector_, disc_->endSector());
  return true;
}

void PlaybackThread::publish() {
  Snapshot now;
  now.at = std::chrono::steady_clock::now();
  if (inRun_) {
    now.heardSampleFrames = std::max<std::int64_t>(sink_->heardSampleFrames(), 0);
    now.takenSampleFrames = origin_.leadSampleFrames + writtenSampleFrames_;
    now.sounding = sink_->sounding();
    // Played out to its last sample: the run is over, and the sink rests.
    if (toldFinish_ && now.heardSampleFrames >= now.takenSampleFrames) {
      inRun_ = false;
      running_ = false;
    }
  }
  now.ordersDone = ordersDone_;
  now.origin = origin_;
  now.finished = toldFinish_;
  now.playedOut = toldFinish_ && !running_;
  now.endSector = endSector_;
  now.onServer = sink_->onServer();
  threads::Lock lock(snapshotMutex_);
  snapshot_ = now;
}

}  // namespace tuvo::audio
