// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound server as the desktop has it: it may be missing at start, slow to answer, restart on
// an update, stop answering (wedged, swapped out, a network server gone quiet), or go away when
// the user switches outputs. Play keeps real time through all of it: silently while no server
// answers, with a problem said (diagnostics) each time the sound goes or comes back, and on the
// server again, at the position time has reached, once one answers. The server is first looked
// for when play first asks for it, and play waits for its first answer, at most the deadline, so
// a server that is there is heard from the first sample frame.

#include <memory>
#include <vector>

#include "audio/sound/AudioSink.h"
#include "audio/sound/PulseSink.h"
#include "audio/sound/SilentSink.h"

namespace tuvo::audio {

class ServerSink : public AudioSink {
 public:
  ServerSink(diagnostics::Reporter& reporter, std::chrono::milliseconds retryEvery,
             std::chrono::milliseconds deadline = kServerDeadline);

  void attach(PlaybackLoop& loop) override;
  std::size_t room() override;
  void write(const std::int16_t* sampleFrames, std::size_t count) override;
  std::int64_t discard() override;
  void finish() override;
  std::int64_t heardSampleFrames() override;
  std::int64_t takenSampleFrames() override;
  bool sounding() override;
  std::optional<Clock::time_point> nextLook() override;
  bool onServer() override;

 private:
  AudioSink& current();
  void firstLookForServer();
  // Looks at the server: takes up one that answers, falls back to silence from one that went.
  void follow();
  void tryServer();
  void takeUpServer();
  void fallBackToSilence();
  // Hands on what a replaced sink held; false while some of it is still to go.
  bool passOnCarried();

  diagnostics::Reporter& reporter_;  // any thread may say a problem to it
  std::chrono::milliseconds retryEvery_;
  std::chrono::milliseconds deadline_;
  PlaybackLoop* loop_ TUVO_GUARDED_BY(playbackSide_) = nullptr;
  std::unique_ptr<PulseSink> server_
      TUVO_GUARDED_BY(playbackSide_);  // the server that plays, while one does
  std::unique_ptr<PulseSink> attempt_
      TUVO_GUARDED_BY(playbackSide_);                 // a connection being made in the background
  SilentSink silent_ TUVO_GUARDED_BY(playbackSide_);  // keeps time while no server plays
  bool decided_ TUVO_GUARDED_BY(playbackSide_) =
      false;  // the first attempt has answered or missed its deadline
  bool saidSilent_ TUVO_GUARDED_BY(playbackSide_) =
      false;  // the line saying so was written for this outage
  Clock::time_point nextTry_ TUVO_GUARDED_BY(playbackSide_){};
  std::int64_t heardBefore_ TUVO_GUARDED_BY(playbackSide_) =
      0;  // by the sinks of this run that were replaced
  std::vector<std::int16_t> carried_
      TUVO_GUARDED_BY(playbackSide_);  // taken by one of them, to be played by the next
  std::size_t carriedFrom_ TUVO_GUARDED_BY(playbackSide_) = 0;
  bool finishing_ TUVO_GUARDED_BY(playbackSide_) = false;  // finish() was asked in this run
};

}  // namespace tuvo::audio
