// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Play on one long-lived thread per deck that owns the sound server's stream and reads the
// disc's sectors for it. The deck's orders (play from, pause, resume, stop) go to it through a
// queue, and what it knows (the frame heard, running, ended, whether the server hears it) comes
// back as a snapshot that the deck reads without waiting: nothing the deck calls waits on the
// server, or on a lock held while something does.
//
// The position is the sample the listener hears now, as the sink counts it, not what was read
// ahead. Play runs on through track boundaries without a gap (or, when told so, ends with its
// track), skips data tracks, and ends at the end of the disc, where every sample is heard before
// it stops. A pause drops what the sink holds unheard and remembers the exact sample heard last,
// so play goes on from the next one: nothing lost, nothing repeated.

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "audio/disc/SectorRead.h"
#include "audio/sound/AudioSink.h"
#include "audio/sound/DeEmphasis.h"
#include "audio/transport/PlaybackEngine.h"
#include "audio/sound/PlaybackLoop.h"
#include "platform/threads/Mutex.h"

namespace tuvo::audio {

class PlaybackThread : public PlaybackEngine {
 public:
  // The reader runs on the playback thread. It never waits long: a drive's reads come from a
  // read-ahead, which answers Later until it has them.
  PlaybackThread(std::unique_ptr<AudioSink> sink, SectorReader reader);
  // Ends the thread at once, whatever the server does: the reader may go after this.
  ~PlaybackThread() override;
  PlaybackThread(const PlaybackThread&) = delete;
  PlaybackThread& operator=(const PlaybackThread&) = delete;

  // The deck's side: each returns at once.
  void play(const DiscLayout& disc, long from) override;
  void pause() override;
  void resume() override;
  void stop() override;
  long position() override;
  bool running() override;
  bool paused() override;
  void setEndsWithTrack(bool ends) override { endsWithTrack_ = ends; }

  // Ends the thread at once, whatever the server does (an owner whose reader goes before the
  // engine calls it first).
  void shutDown();
  // From any thread: sectors that were Later may be there now.
  void wake() { loop_.wake(); }
  // Whether the sound server hears play now (false while it plays on silently).
  bool onServer() const;

 private:
  // Where a run of play starts: a frame, and how many samples of it were heard already; and how
  // many frames of an ended run the sink plays before this one's first (it follows that run's
  // last moments without a gap).
  struct Origin {
    long frame = 0;
    int skip = 0;
    std::int64_t lead = 0;
  };
  struct Order {
    enum class Kind { Play, Pause, Resume, Stop } kind;
    std::optional<DiscLayout> disc;
    long from = 0;
  };
  // What the thread knows, as of `at`.
  struct Snapshot {
    std::uint64_t ordersDone = 0;
    Origin origin;
    std::int64_t heard = 0;  // frames the sink has played since the run's start
    std::int64_t taken = 0;  // frames the sink has taken: heard never passes them
    bool sounding = false;   // heard moves on with the clock
    bool finished = false;   // the run has read all it plays
    long end = 0;            // where it ends, then
    bool onServer = false;
    std::chrono::steady_clock::time_point at{};
  };

  // The deck's side.
  void give(Order order) TUVO_REQUIRES(deckSide_);
  // Where play stands once `heard` frames of a run from origin were heard.
  static Origin after(const DiscLayout& disc, const Origin& origin, std::int64_t heard);

  // The thread's side.
  void run();
  void carryOut(Order& order) TUVO_REQUIRES(playbackSide_);
  void startRun(Origin origin) TUVO_REQUIRES(playbackSide_);
  std::int64_t endRun() TUVO_REQUIRES(playbackSide_);  // the frames of the run that were heard
  bool playingOut() TUVO_REQUIRES(playbackSide_);
  bool pump() TUVO_REQUIRES(playbackSide_);           // true: more to do at once
  bool readNextChunk() TUVO_REQUIRES(playbackSide_);  // false: not yet
  void publish() TUVO_REQUIRES(playbackSide_);

  // Who touches what: the deck's thread (which gives the orders and reads the snapshot) and the
  // playback thread each have members of their own; the two share only the orders and the
  // snapshot, under their locks, and the loop's wake.
  threads::ThreadRole deckSide_;
  threads::ThreadRole playbackSide_;

  PlaybackLoop loop_;
  std::unique_ptr<AudioSink> sink_ TUVO_GUARDED_BY(playbackSide_);
  SectorReader reader_ TUVO_GUARDED_BY(playbackSide_);
  std::atomic<bool> endsWithTrack_{false};

  mutable threads::Mutex ordersMutex_;
  std::deque<Order> orders_ TUVO_GUARDED_BY(ordersMutex_);
  bool quit_ TUVO_GUARDED_BY(ordersMutex_) = false;
  mutable threads::Mutex snapshotMutex_;
  Snapshot snapshot_ TUVO_GUARDED_BY(snapshotMutex_);

  // The deck's alone: what it asked for, and what it shows until the thread has done it.
  std::uint64_t ordersGiven_ TUVO_GUARDED_BY(deckSide_) = 0;
  std::optional<DiscLayout> deckDisc_ TUVO_GUARDED_BY(deckSide_);
  bool deckRunning_ TUVO_GUARDED_BY(deckSide_) = false;
  bool deckPaused_ TUVO_GUARDED_BY(deckSide_) = false;
  long shown_ TUVO_GUARDED_BY(deckSide_) =
      0;  // the position while the thread has not yet done the last order, or stopped
  long lastEstimate_ TUVO_GUARDED_BY(deckSide_) = 0;  // never goes back while a run plays
  std::uint64_t estimateOf_ TUVO_GUARDED_BY(deckSide_) =
      0;  // the snapshot's orders done when it was made

  // The thread's alone.
  std::optional<DiscLayout> disc_ TUVO_GUARDED_BY(playbackSide_);
  Origin origin_ TUVO_GUARDED_BY(playbackSide_);
  bool running_ TUVO_GUARDED_BY(playbackSide_) = false;
  bool paused_ TUVO_GUARDED_BY(playbackSide_) = false;
  bool inRun_ TUVO_GUARDED_BY(playbackSide_) =
      false;  // a run is under way: reading, or playing out
  long nextFrame_ TUVO_GUARDED_BY(playbackSide_) = 0;        // the next sector to read
  int skip_ TUVO_GUARDED_BY(playbackSide_) = 0;              // samples of it heard already
  bool readAll_ TUVO_GUARDED_BY(playbackSide_) = false;      // the run has read all it plays
  bool toldFinish_ TUVO_GUARDED_BY(playbackSide_) = false;   // and the sink was told so
  long end_ TUVO_GUARDED_BY(playbackSide_) = 0;              // the frame where it ended
  std::int64_t written_ TUVO_GUARDED_BY(playbackSide_) = 0;  // frames of this run the sink took
  bool firstRead_ TUVO_GUARDED_BY(playbackSide_) =
      true;  // the run's first read is short, to be heard at once
  bool reportedReadError_ TUVO_GUARDED_BY(playbackSide_) = false;
  std::vector<std::int16_t> chunk_
      TUVO_GUARDED_BY(playbackSide_);  // read and not yet taken by the sink, from chunkFrom_ on
  std::size_t chunkFrom_ TUVO_GUARDED_BY(playbackSide_) = 0;
  // Runs on across tracks with pre-emphasis that follow each other; afresh at every run.
  DeEmphasis deEmphasis_ TUVO_GUARDED_BY(playbackSide_);
  std::uint64_t ordersDone_ TUVO_GUARDED_BY(playbackSide_) = 0;

  std::thread thread_;
};

}  // namespace tuvo::audio
