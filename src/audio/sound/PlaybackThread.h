// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Play on one long-lived thread per deck that owns the sound server's stream and reads the
// disc's sectors for it. The deck's orders (play from, pause, resume, stop) go to it through a
// queue, and what it knows (the sector heard, running, ended, whether the server hears it) comes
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
#include "audio/sound/PlaybackLoop.h"
#include "audio/transport/PlaybackEngine.h"
#include "platform/threads/Mutex.h"

namespace tuvo::audio {

class PlaybackThread : public PlaybackEngine {
 public:
  // The reader runs on the playback thread. It never waits long: a drive's reads come from a
  // read-ahead, which answers Later until it has them.
  PlaybackThread(std::unique_ptr<AudioSink> sink, SectorReader reader,
                 diagnostics::Reporter& reporter = diagnostics::standardError());
  // Ends the thread at once, whatever the server does: the reader may go after this.
  ~PlaybackThread() override;
  PlaybackThread(const PlaybackThread&) = delete;
  PlaybackThread& operator=(const PlaybackThread&) = delete;

  // The deck's side, on the deck's thread, never the playback thread's: each returns at once.
  void play(const DiscLayout& disc, long fromSector) override TUVO_EXCLUDES(playbackSide_);
  void pause() override TUVO_EXCLUDES(playbackSide_);
  void resume() override TUVO_EXCLUDES(playbackSide_);
  void stop() override TUVO_EXCLUDES(playbackSide_);
  long positionInSectors() const override TUVO_EXCLUDES(playbackSide_);
  bool running() const override TUVO_EXCLUDES(playbackSide_);
  bool paused() const override TUVO_EXCLUDES(playbackSide_);
  // From any thread.
  void setEndsWithTrack(bool ends) override { endsWithTrack_ = ends; }

  // On the deck's thread: ends the thread at once, whatever the server does (an owner whose
  // reader goes before the engine calls it first).
  void shutDown() TUVO_EXCLUDES(playbackSide_);
  // From any thread: sectors that were Later may be there now.
  void wake() { loop_.wake(); }
  // From any thread: whether the sound server hears play now (false while it plays on
  // silently).
  bool onServer() const;

 private:
  // Where a run of play starts: a sector, and how many sample frames of it were heard already;
  // and how many sample frames of an ended run the sink plays before this one's first (it follows
  // that run's last moments without a gap).
  struct Origin {
    long sector = 0;
    int skipSampleFrames = 0;
    std::int64_t leadSampleFrames = 0;
  };
  struct Order {
    enum class Kind { Play, Pause, Resume, Stop } kind;
    std::optional<DiscLayout> disc;
    long fromSector = 0;
  };
  // What the thread knows, as of `at`.
  struct Snapshot {
    std::uint64_t ordersDone = 0;
    Origin origin;
    std::int64_t heardSampleFrames = 0;  // what the sink has played since the run's start
    std::int64_t takenSampleFrames = 0;  // what the sink has taken: heard never passes it
    bool sounding = false;               // what is heard moves on with the clock
    bool finished = false;               // the run has read all it plays
    bool playedOut = false;              // and all of it was heard: play has ended
    long endSector = 0;                  // where it ends, once finished
    bool onServer = false;
    std::chrono::steady_clock::time_point at{};
  };

  // The deck's side.
  void give(Order order) TUVO_REQUIRES(deckSide_);
  Snapshot known() const TUVO_EXCLUDES(snapshotMutex_);
  // Whether the snapshot has caught up with the orders the deck gave: until then the deck shows
  // what they asked for.
  bool caughtUp(const Snapshot& known) const TUVO_REQUIRES(deckSide_);
  // Where play stands once `heardSampleFrames` of a run from origin were heard.
  static Origin after(const DiscLayout& disc, const Origin& origin, std::int64_t heardSampleFrames);

  // The thread's side.
  void run() TUVO_EXCLUDES(deckSide_);
  void carryOut(Order& order) TUVO_REQUIRES(playbackSide_);
  void startRun(Origin origin) TUVO_REQUIRES(playbackSide_);
  std::int64_t endRun()
      TUVO_REQUIRES(playbackSide_);  // the sample frames of the run that were heard
  bool playingOut() TUVO_REQUIRES(playbackSide_);
  bool pump() TUVO_REQUIRES(playbackSide_);           // true: more to do at once
  bool readNextChunk() TUVO_REQUIRES(playbackSide_);  // false: not yet
  void publish() TUVO_REQUIRES(playbackSide_);

  // Who touches what: the deck's thread (which gives the orders and reads the snapshot) and the
  // playback thread each have members of their own; the two share only the orders and the
  // snapshot, under their locks, and the loop's wake.
  threads::ThreadRole deckSide_{"the deck's side of play"};
  threads::ThreadRole playbackSide_{"the playback thread"};

  diagnostics::Reporter& reporter_;  // any thread may say a problem to it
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
  bool deckPlays_ TUVO_GUARDED_BY(deckSide_) = false;  // play was asked for, and no stop since
  bool deckPaused_ TUVO_GUARDED_BY(deckSide_) = false;
  // The position while the thread has not yet done the last order, or stopped.
  long shownSector_ TUVO_GUARDED_BY(deckSide_) = 0;
  // The furthest position told of the run the snapshot is of (its orders done): a memo, so that
  // the estimate between snapshots and the server's figures never take play back, not a state
  // of play.
  mutable long furthestToldSector_ TUVO_GUARDED_BY(deckSide_) = 0;
  mutable std::uint64_t furthestToldOf_ TUVO_GUARDED_BY(deckSide_) = 0;

  // The thread's alone.
  std::optional<DiscLayout> disc_ TUVO_GUARDED_BY(playbackSide_);
  Origin origin_ TUVO_GUARDED_BY(playbackSide_);
  bool running_ TUVO_GUARDED_BY(playbackSide_) = false;
  bool paused_ TUVO_GUARDED_BY(playbackSide_) = false;
  bool inRun_ TUVO_GUARDED_BY(playbackSide_) =
      false;  // a run is under way: reading, or playing out
  long nextSector_ TUVO_GUARDED_BY(playbackSide_) = 0;       // the next sector to read
  int skipSampleFrames_ TUVO_GUARDED_BY(playbackSide_) = 0;  // of it heard already
  bool readAll_ TUVO_GUARDED_BY(playbackSide_) = false;      // the run has read all it plays
  bool toldFinish_ TUVO_GUARDED_BY(playbackSide_) = false;   // and the sink was told so
  long endSector_ TUVO_GUARDED_BY(playbackSide_) = 0;        // where the run ends
  std::int64_t writtenSampleFrames_ TUVO_GUARDED_BY(playbackSide_) =
      0;  // the sink took of this run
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
