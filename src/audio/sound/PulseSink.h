// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One connection to the sound server (PulseAudio, or PipeWire's PulseAudio service) and its
// playback stream, on the playback thread's loop. It connects in the background; every question
// to the server has a deadline, and a server that misses one is failed, as one that went away.
// The stream is corked whenever nothing plays, so the server lets its device sleep.

#include <string>
#include <utility>
#include <vector>

#include "audio/sound/AudioSink.h"

struct pa_context;
struct pa_operation;
struct pa_server_info;
struct pa_stream;
struct pa_timing_info;

namespace tuvo::audio {

struct PulseLibrary;

class PulseSink : public AudioSink {
 public:
  enum class State { Connecting, Ready, Failed };

  // Starts connecting at once, on the loop it will live in (the client library loaded then, the
  // first time); failed at once when the library cannot be loaded.
  PulseSink(PlaybackLoop& loop, std::chrono::milliseconds deadline = kServerDeadline);
  ~PulseSink() override;
  PulseSink(const PulseSink&) = delete;
  PulseSink& operator=(const PulseSink&) = delete;

  State state();
  // What went wrong with the server, once it has failed.
  const diagnostics::Problem& failure() const {
    playbackSide_.plays();
    return failure_;
  }

  std::size_t room() override;
  void write(const std::int16_t* sampleFrames, std::size_t count) override;
  std::int64_t discard() override;
  void finish() override;
  std::int64_t heardSampleFrames() override;
  std::int64_t takenSampleFrames() override {
    playbackSide_.plays();
    return acceptedSampleFrames_;
  }
  bool sounding() override;
  std::optional<Clock::time_point> nextLook() override;
  bool onServer() override { return state() == State::Ready; }

 private:
  void fail(std::string why);
  void askWhichServer();
  void connectStream();
  // An operation whose answer is not waited for, held to the deadline all the same.
  void track(pa_operation* operation, Clock::time_point due);
  void lookAtOperations();
  // Waits in the loop for an operation's answer, within the deadline; false when it missed it.
  bool await(pa_operation* operation);
  const pa_timing_info* freshTiming();
  void setCorked(bool corked);
  void beginRun();
  bool settling() const;
  // Whether timing is to be asked for now; `writing` when it would go along with samples.
  bool timingDue(Clock::time_point now, bool writing) const;
  bool runningLow() const;
  Clock::duration settledTimingEvery() const;
  Clock::duration unwrittenTimingAfter() const;
  void askTiming();
  bool endsTooSoonToFollow();
  void drainWhenAllSent();
  void cancelDrain();
  bool streamGood();

  static void contextChanged(pa_context*, void* self);
  static void serverKnown(pa_context*, const pa_server_info* server, void* self);
  static void streamChanged(pa_stream*, void* self);
  static void started(pa_stream*, void* self);
  static void ranDry(pa_stream*, void* self);
  static void drained(pa_stream*, int success, void* self);

  PlaybackLoop& loop_;
  const PulseLibrary* pulse_ = nullptr;  // the client library, from the loop
  std::chrono::milliseconds deadline_;
  pa_context* context_ TUVO_GUARDED_BY(playbackSide_) = nullptr;
  pa_stream* stream_ TUVO_GUARDED_BY(playbackSide_) = nullptr;
  State state_ TUVO_GUARDED_BY(playbackSide_) = State::Connecting;
  diagnostics::Problem failure_ TUVO_GUARDED_BY(playbackSide_);
  Clock::time_point connectDue_ TUVO_GUARDED_BY(playbackSide_);
  bool pipeWire_ TUVO_GUARDED_BY(playbackSide_) =
      false;  // PipeWire's PulseAudio service, which wants large requests asked
  std::vector<std::pair<pa_operation*, Clock::time_point>> pending_
      TUVO_GUARDED_BY(playbackSide_);  // answers not waited for

  bool writeAtReadIndex_ TUVO_GUARDED_BY(playbackSide_) =
      true;  // the run's next write goes where the server reads
  std::int64_t acceptedSampleFrames_ TUVO_GUARDED_BY(playbackSide_) =
      0;  // taken by the stream in the present run
  std::int64_t lastHeard_ TUVO_GUARDED_BY(playbackSide_) = 0;    // never goes back within a run
  Clock::time_point runBegan_ TUVO_GUARDED_BY(playbackSide_){};  // the first write after a discard
  Clock::time_point lastTimingRequest_ TUVO_GUARDED_BY(playbackSide_){};
  bool corked_ TUVO_GUARDED_BY(playbackSide_) = true;
  bool draining_ TUVO_GUARDED_BY(playbackSide_) =
      false;  // finish() was asked: cork once all has played
  pa_operation* drain_ TUVO_GUARDED_BY(playbackSide_) =
      nullptr;  // the drain asked for, among pending_
  bool playedOut_ TUVO_GUARDED_BY(playbackSide_) =
      false;  // and all has played: every sample frame taken was heard
};

}  // namespace tuvo::audio
