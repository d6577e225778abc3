// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Play by reading the disc's audio sectors on a worker thread into an audio sink. The position
// is the sample the listener hears now, as the sink counts it, not what was read ahead. Play runs
// on through track boundaries without a gap (or, when told so, ends with its track), skips data
// tracks, and ends at the end of the disc, where every sample is heard before it stops. A pause
// drops what the sink holds unheard and remembers the exact sample heard last, so play goes on
// from the next one: nothing lost, nothing repeated.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "audio/AudioSink.h"
#include "audio/DiscDrive.h"

namespace tuvo::audio {

// Reads count sectors of audio from the absolute frame on into out (count x 2352 bytes).
using SectorReader = std::function<bool(long frame, int count, std::int16_t* out)>;

class StreamingPlayback : public PlaybackEngine {
 public:
  StreamingPlayback(std::unique_ptr<AudioSink> sink, SectorReader reader);
  ~StreamingPlayback() override;

  void play(const DiscLayout& disc, long from) override;
  void pause() override;
  void resume() override;
  void stop() override;
  long position() override;
  bool running() override;
  bool paused() override { return running() && paused_; }
  void setEndsWithTrack(bool ends) override { endsWithTrack_ = ends; }

  void setReader(SectorReader reader);
  // Stops play and waits for every worker to end, those left in a slow read too: the reader
  // may go after this.
  void stopAndJoin();

 private:
  // Where a run of play starts: a frame, and how many samples of it were heard already; and how
  // many frames of an ended run the sink plays before this one's first (it follows that run's
  // last moments without a gap).
  struct Origin {
    long frame = 0;
    int skip = 0;
    std::int64_t lead = 0;
  };
  // One run of play: its worker and what it has done.
  struct Run {
    std::atomic<bool> abort{false};
    std::atomic<bool> reading{false};      // in a read from the disc
    std::atomic<bool> finished{false};     // played to its end: the disc's, or its track's
    std::atomic<long> end{0};              // the frame where it ended
    std::atomic<bool> done{false};         // the worker has ended
    std::atomic<std::int64_t> written{0};  // stereo frames the sink took
    std::thread thread;
  };
  void startRun(Origin origin);
  std::int64_t stopRun();  // the frames of the run that were heard
  void joinEndedRuns();
  // Frames the sink took from the present run (and the one it follows) not yet heard.
  std::int64_t unheard();
  // The run has read all it plays and is in its last moments, which the sink plays out.
  bool playingOut();
  void letPlayOut();
  Origin originAfter(std::int64_t heardFrames) const;
  void work(Run& run, DiscLayout disc, Origin origin);

  std::unique_ptr<AudioSink> sink_;
  std::mutex readerMutex_;
  SectorReader reader_;
  std::unique_ptr<Run> run_;
  std::vector<std::unique_ptr<Run>> leftReading_;  // stopped while in a slow read
  std::optional<DiscLayout> disc_;
  Origin origin_;
  long frozen_ = 0;
  bool running_ = false;
  bool paused_ = false;
  bool reportedReadError_ = false;
  std::atomic<bool> endsWithTrack_{false};
};

}  // namespace tuvo::audio
