// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Audio to the sound server through PulseAudio's threaded main loop (PulseAudio, or PipeWire's
// PulseAudio service): flow-controlled writes, flush for a pause and a new start, the stream
// corked whenever nothing plays so that the server lets its device sleep, and the stream's
// latency for what is not yet heard.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "audio/AudioSink.h"

namespace tuvo::audio {
namespace {

// Frames taken from the player and held here until the stream asks for them. The stream asks in
// the main loop's own thread, which hands them over there and then; the player's thread is woken
// only when half of this is free again, every two seconds or so, not at each of the server's
// requests.
constexpr std::size_t kHeldFrames = std::size_t(4) * kSampleRate;

// For the first seconds of a run the server's figures are not settled: a sink that wakes from
// suspension, or one that takes a whole buffer at once, reports no latency at first. Timing is
// asked for this often then, and every two seconds (interpolated between) after.
constexpr pa_usec_t kSettlingTimingEvery = 100 * PA_USEC_PER_MSEC;
constexpr auto kSettling = std::chrono::seconds(3);
constexpr auto kSettledTimingEvery = std::chrono::seconds(2);
// What follows the end of a run is added to its queue while at least this much of it is still
// to be heard, without a gap; with less, it waits until the rest has played.
constexpr std::int64_t kFollowsAtLeast = kSampleRate * 3 / 10;
class PulseSink : public AudioSink {
 public:
  ~PulseSink() override {
    if (loop_) pa_threaded_mainloop_stop(loop_);
    if (settlingTimer_) pa_threaded_mainloop_get_api(loop_)->time_free(settlingTimer_);
    if (stream_) pa_stream_unref(stream_);
    if (context_) {
      pa_context_disconnect(context_);
      pa_context_unref(context_);
    }
    if (loop_) pa_threaded_mainloop_free(loop_);
  }

  bool connect(std::string& whyNot) {
    loop_ = pa_threaded_mainloop_new();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Tuvo32");
    pa_context_set_state_callback(context_, &PulseSink::signal, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(loop_) < 0) {
      whyNot = pa_strerror(pa_context_errno(context_));
      return false;
    }
    Lock lock(loop_);
    auto contextState = [this] { return pa_context_get_state(context_); };
    if (!waitUntil([&] { return contextState() == PA_CONTEXT_READY; },
                   [&] { return !PA_CONTEXT_IS_GOOD(contextState()); }, whyNot)) {
      return false;
    }
    pa_sample_spec format{PA_SAMPLE_S16LE, kSampleRate, 2};
    stream_ = pa_stream_new(context_, "CD audio", &format, nullptr);
    pa_stream_set_state_callback(stream_, &PulseSink::signal, this);
    pa_stream_set_write_callback(stream_, &PulseSink::writable, this);
    pa_stream_set_started_callback(stream_, &PulseSink::started, this);
    pa_stream_set_underflow_callback(stream_, &PulseSink::ranDry, this);
    // A long queue, asked to be refilled a second at a time, wakes the server, its thread here
    // and the player's seldom. A new start and a pause drop what is queued (discard), so both
    // are heard at once all the same; play starts as soon as the first short read is in.
    pa_buffer_attr attributes;
    attributes.maxlength = std::uint32_t(-1);
    attributes.tlength = std::uint32_t(pa_usec_to_bytes(2000 * PA_USEC_PER_MSEC, &format));
    attributes.minreq = std::uint32_t(-1);
    attributes.prebuf = std::uint32_t(4 * 2352);
    attributes.fragsize = std::uint32_t(-1);
    // Timing is asked for when the position is (once a second), and interpolated between. The
    // stream starts corked: until something plays, the server's device may sleep.
    auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_START_CORKED);
    if (pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) < 0) {
      whyNot = pa_strerror(pa_context_errno(context_));
      return false;
    }
    auto streamState = [this] { return pa_stream_get_state(stream_); };
    if (!waitUntil([&] { return streamState() == PA_STREAM_READY; },
                   [&] { return !PA_STREAM_IS_GOOD(streamState()); }, whyNot)) {
      return false;
    }
    return true;
  }

  std::size_t write(const std::int16_t* frames, std::size_t count,
                    const std::atomic<bool>& abort) override {
    std::size_t taken = 0;
    Lock lock(loop_);
    while (taken < count && !abort) {
      if (streamFailed()) break;
      const std::size_t room = kHeldFrames - heldFrames();
      if (room < std::min(count - taken, kHeldFrames / 2)) {
        pa_threaded_mainloop_wait(loop_);
        continue;
      }
      if (endsTooSoonToFollow()) {
        pa_threaded_mainloop_wait(loop_);  // until it has played out
        continue;
      }
      const std::size_t now = std::min(room, count - taken);
      if (acceptedFrames_ == 0 && heldFrames() == 0) {
        beginRun();
      } else if (draining_ || playedOut_) {
        followOn();
      }
      hold(frames + 2 * taken, now);
      taken += now;
      // The stream may be waiting for these already (a new run, or the player fell behind).
      feedStream();
    }
    return taken;
  }

  std::vector<std::int16_t> takeBackUnsent() override {
    Lock lock(loop_);
    std::vector<std::int16_t> unsent(held_.begin() + std::ptrdiff_t(heldFrom_), held_.end());
    dropHeld();
    return unsent;
  }

  // The stream is corked and the server drops what it has not played (rewinding the device
  // where it can); its read index, still while corked, then tells exactly how much of this run
  // was played or is past recall: the run's samples end at the write index from before.
  std::int64_t discard() override {
    Lock lock(loop_);
    std::int64_t heard = heardLocked();
    // Dropped first: the stream asks for more as soon as it is flushed, while this waits.
    dropHeld();
    draining_ = false;
    playedOut_ = false;
    if (!streamFailed()) {
      if (!corked_) {
        corked_ = true;
        wait(pa_stream_cork(stream_, 1, &PulseSink::done, this));
      }
      const pa_timing_info* before = freshTiming();
      const std::int64_t runEnd = before ? before->write_index : 0;
      wait(pa_stream_flush(stream_, &PulseSink::done, this));
      const pa_timing_info* after = freshTiming();
      if (before && after) {
        heard = std::clamp<std::int64_t>(acceptedFrames_ - (runEnd - after->read_index) / 4, 0,
                                         acceptedFrames_);
      }
      // A stream that ran dry may be read on past its end (PipeWire's is), so the next run is
      // written where the server reads, not where this one ended: else its first samples
      // would be skipped.
      writeAtReadIndex_ = true;
    }
    acceptedFrames_ = 0;
    lastHeard_ = 0;
    pa_threaded_mainloop_signal(loop_, 0);  // a blocked write looks at its abort flag
    return heard;
  }

  // Nothing more comes: what is held and queued plays out to its last sample, then the stream
  // is corked.
  void finish() override {
    Lock lock(loop_);
    draining_ = true;
    drainWhenAllSent();
  }

  // What the stream took in this run less what the server says is still to be heard.
  std::int64_t heardFrames() override {
    Lock lock(loop_);
    return heardLocked();
  }

  std::int64_t takenFrames() override {
    Lock lock(loop_);
    return acceptedFrames_ + std::int64_t(heldFrames());
  }

  bool failed() override {
    Lock lock(loop_);
    return streamFailed();
  }

 private:
  // These four with the loop locked.
  std::size_t heldFrames() const { return (held_.size() - heldFrom_) / 2; }

  void hold(const std::int16_t* frames, std::size_t count) {
    if (heldFrom_ > 0) {
      held_.erase(held_.begin(), held_.begin() + std::ptrdiff_t(heldFrom_));
      heldFrom_ = 0;
    }
    held_.insert(held_.end(), frames, frames + 2 * count);
  }

  void dropHeld() {
    held_.clear();
    heldFrom_ = 0;
  }

  // Hands the stream as much of what is held as it has asked for. Counted as it goes: the
  // position never lags what the stream took.
  void feedStream() {
    if (streamFailed()) return;
    const std::size_t room = pa_stream_writable_size(stream_);
    if (room == std::size_t(-1)) return;
    const std::size_t frames = std::min(room / 4, heldFrames());
    if (frames == 0) return;
    if (pa_stream_write(stream_, held_.data() + heldFrom_, frames * 4, nullptr, 0,
                        writeAtReadIndex_ ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE) < 0) {
      return;
    }
    writeAtReadIndex_ = false;
    acceptedFrames_ += std::int64_t(frames);
    heldFrom_ += 2 * frames;
    if (heldFrom_ == held_.size()) dropHeld();
  }

  // A run of play begins: the stream is uncorked (in order with the writes that follow, so
  // nothing waits on the server), and its timing is asked for often until it has settled.
  void beginRun() {
    runBegan_ = std::chrono::steady_clock::now();
    lastHeard_ = 0;
    setCorked(false);
    askTimingSoon();
  }

  // More comes while the last of what was written plays out. With little left the server may
  // have read past its end before more arrives, and would skip what is written there: the new
  // samples then wait until all has played, and go where the server reads.
  bool endsTooSoonToFollow() {
    if (!draining_ || heldFrames() > 0 || streamFailed()) return false;
    return acceptedFrames_ - heardLocked() < kFollowsAtLeast;
  }

  // More comes after the sink was told that nothing more would: the drain is called off, and a
  // stream that has played out (and was corked) is written from where the server reads.
  void followOn() {
    draining_ = false;
    if (playedOut_) {
      playedOut_ = false;
      writeAtReadIndex_ = true;
    }
    setCorked(false);
  }

  void setCorked(bool corked) {
    if (corked_ == corked || streamFailed()) return;
    corked_ = corked;
    if (pa_operation* operation = pa_stream_cork(stream_, corked ? 1 : 0, nullptr, nullptr)) {
      pa_operation_unref(operation);
    }
  }

  void askTimingSoon() {
    const pa_usec_t when = pa_rtclock_now() + kSettlingTimingEvery;
    if (settlingTimer_) {
      pa_context_rttime_restart(context_, settlingTimer_, when);
    } else {
      settlingTimer_ = pa_context_rttime_new(context_, when, &PulseSink::settlingTick, this);
    }
  }

  bool settling() const { return std::chrono::steady_clock::now() - runBegan_ < kSettling; }

  void drainWhenAllSent() {
    if (!draining_ || heldFrames() > 0 || streamFailed()) return;
    if (pa_operation* operation = pa_stream_drain(stream_, &PulseSink::drained, this)) {
      pa_operation_unref(operation);
    } else {
      draining_ = false;  // no word will come of it
    }
  }

  bool streamFailed() {
    return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) ||
           !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_));
  }

  // With the loop locked. A failed stream tells nothing more: what it last told stands.
  std::int64_t heardLocked() {
    if (playedOut_) return acceptedFrames_;
    if (streamFailed()) return lastHeard_;
    // Once settled, the server is asked for fresh timing at most every two seconds; in between
    // the library interpolates from the last answer. The panel asks several times a poll, and
    // every question would otherwise cost a round trip to the server and two wake-ups here.
    auto now = std::chrono::steady_clock::now();
    if (!settling() && now - lastTimingRequest_ >= kSettledTimingEvery) {
      lastTimingRequest_ = now;
      if (pa_operation* update = pa_stream_update_timing_info(stream_, nullptr, nullptr)) {
        pa_operation_unref(update);
      }
    }
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream_, &latency, &negative) < 0) {
      // No timing yet on a new stream, or none valid after a write: ask and wait this once.
      freshTiming();
      if (pa_stream_get_latency(stream_, &latency, &negative) < 0) return lastHeard_;
    }
    std::int64_t queued = negative ? 0 : std::int64_t(latency * kSampleRate / PA_USEC_PER_SEC);
    // Nothing is heard faster than it plays: before the server's figures are in, a run can
    // never be further on than the time since it began.
    const auto sinceRunBegan =
        std::chrono::duration_cast<std::chrono::microseconds>(now - runBegan_).count();
    const std::int64_t mostHeard = std::max<std::int64_t>(0, sinceRunBegan) * kSampleRate / 1000000;
    lastHeard_ = std::max<std::int64_t>(lastHeard_, std::min(acceptedFrames_ - queued, mostHeard));
    return lastHeard_;
  }

  class Lock {
   public:
    explicit Lock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Lock() { pa_threaded_mainloop_unlock(loop_); }

   private:
    pa_threaded_mainloop* loop_;
  };

  // With the loop locked: waits until ready(), or says why not once failed().
  template <typename Ready, typename Failed>
  bool waitUntil(Ready ready, Failed failed, std::string& whyNot) {
    while (!ready()) {
      if (failed()) {
        whyNot = pa_strerror(pa_context_errno(context_));
        return false;
      }
      pa_threaded_mainloop_wait(loop_);
    }
    return true;
  }

  const pa_timing_info* freshTiming() {
    wait(pa_stream_update_timing_info(stream_, &PulseSink::done, this));
    return pa_stream_get_timing_info(stream_);
  }

  void wait(pa_operation* operation) {
    if (!operation) return;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
      pa_threaded_mainloop_wait(loop_);
    }
    pa_operation_unref(operation);
  }

  static void signal(pa_context*, void* self) {
    pa_threaded_mainloop_signal(static_cast<PulseSink*>(self)->loop_, 0);
  }
  static void signal(pa_stream*, void* self) {
    pa_threaded_mainloop_signal(static_cast<PulseSink*>(self)->loop_, 0);
  }
  // The server asks for more: it gets what is held, and the player is asked for more only once
  // half of the hold is free.
  static void writable(pa_stream*, std::size_t, void* self) {
    auto* sink = static_cast<PulseSink*>(self);
    sink->feedStream();
    sink->drainWhenAllSent();
    if (sink->heldFrames() <= kHeldFrames / 2) pa_threaded_mainloop_signal(sink->loop_, 0);
  }
  // Play has begun (again): only now does the server know how long the sound takes through
  // its device. Timing is asked for at once, and again at the next position, rather than
  // trusting what was known before the device played.
  static void started(pa_stream* stream, void* self) {
    if (pa_operation* update = pa_stream_update_timing_info(stream, nullptr, nullptr)) {
      pa_operation_unref(update);
    }
    static_cast<PulseSink*>(self)->lastTimingRequest_ = {};
  }
  // The stream ran dry (the end of a run, or a player's thread held up): the server may read on
  // past its end, so what comes next is written where it reads, and no sample of it is skipped.
  static void ranDry(pa_stream*, void* self) {
    static_cast<PulseSink*>(self)->writeAtReadIndex_ = true;
  }
  static void settlingTick(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
    auto* sink = static_cast<PulseSink*>(self);
    if (!sink->settling() || sink->corked_ || sink->streamFailed()) return;
    if (pa_operation* update = pa_stream_update_timing_info(sink->stream_, nullptr, nullptr)) {
      pa_operation_unref(update);
    }
    sink->askTimingSoon();
  }
  // All that was written has played: the device may sleep until the next run.
  static void drained(pa_stream*, int success, void* self) {
    auto* sink = static_cast<PulseSink*>(self);
    if (sink->draining_) {
      sink->draining_ = false;
      sink->playedOut_ = success != 0;
      if (success) sink->setCorked(true);
    }
    pa_threaded_mainloop_signal(sink->loop_, 0);  // a write may wait for this
  }
  static void done(pa_stream*, int, void* self) {
    pa_threaded_mainloop_signal(static_cast<PulseSink*>(self)->loop_, 0);
  }

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  bool writeAtReadIndex_ = false;    // the run's first write goes where the server reads
  std::int64_t acceptedFrames_ = 0;  // taken by the stream in the present run
  std::vector<std::int16_t> held_;   // what the stream has not asked for yet, from heldFrom_ on
  std::size_t heldFrom_ = 0;
  std::int64_t lastHeard_ = 0;                        // never goes back within a run
  std::chrono::steady_clock::time_point runBegan_{};  // the first write after a discard
  bool corked_ = true;
  bool draining_ = false;   // finish() was asked: cork once all has played
  bool playedOut_ = false;  // and all has played: every frame taken was heard
  pa_time_event* settlingTimer_ = nullptr;
  std::chrono::steady_clock::time_point lastTimingRequest_{};
};

}  // namespace

std::unique_ptr<AudioSink> makePulseSink(std::string& whyNot) {
  auto sink = std::make_unique<PulseSink>();
  if (!sink->connect(whyNot)) return nullptr;
  return sink;
}

}  // namespace tuvo::audio
