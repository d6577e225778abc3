// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Audio to the sound server on the playback thread's own loop: the connection made in the
// background, flow-controlled writes, flush for a pause and a new start, the stream corked
// whenever nothing plays, the stream's latency for what is not yet heard, and a deadline on
// every answer.
#include "audio/sound/PulseSink.h"

#include <algorithm>
#include <string_view>

#include "audio/sound/PlaybackLoop.h"
#include "audio/sound/PulseLibrary.h"
#include "platform/diagnostics/Result.h"

namespace tuvo::audio {
namespace {

// For the first seconds of a run the server's figures are not settled: a sink that wakes from
// suspension, or one that takes a whole buffer at once, reports no latency at first. Timing is
// asked for this often then; after, it is interpolated, and asked for now and then to follow
// the device's clock: along with the samples that answer one of the server's requests once it
// is due, so that only its answer wakes this thread, or on its own a little later when nothing
// has been written meanwhile. PipeWire's service reports a read index that strays from its
// clock by a tenth of a second within seconds: it is asked every two seconds.
constexpr auto kSettlingTimingEvery = std::chrono::milliseconds(100);
constexpr auto kSettling = std::chrono::seconds(3);
constexpr auto kSettledTimingEvery = std::chrono::seconds(10);
constexpr auto kUnwrittenTimingAfter = std::chrono::seconds(12);
constexpr auto kPipeWireTimingEvery = std::chrono::seconds(2);
// A server that lets its queue run this low without asking for more, while nothing is finishing,
// may have stopped answering: timing is asked for (at most once a second), and its deadline
// tells. One that answers asks long before.
constexpr auto kRunningLow = std::chrono::milliseconds(500);
constexpr auto kRunningLowTimingEvery = std::chrono::seconds(1);
// What follows the end of a run is added to its queue while at least this much of it is still
// to be heard, without a gap; with less, it waits until the rest has played.
constexpr std::int64_t kFollowsAtLeast = kSampleRate * 3 / 10;
// The stream's queue, and how much of it the server asks for at a time: a long queue refilled
// in large parts wakes the server, and this thread, seldom. A new start and a pause drop what
// is queued, so both are heard at once all the same; play starts as soon as the first short
// read is in. PulseAudio sets its device's latency to the queue less twice the request, and
// asks each time the device has played that much: left to choose the request itself, as it is
// for pacat, it asks once for each queue's length. PipeWire's service asks a quantum at a time
// unless told a larger request.
constexpr auto kQueue = std::chrono::milliseconds(2000);
constexpr auto kPipeWireRequest = std::chrono::milliseconds(500);
constexpr std::uint32_t kStartAfterBytes = 4 * kSectorBytes;

}  // namespace

PulseSink::PulseSink(PlaybackLoop& loop, std::chrono::milliseconds deadline)
    : loop_(loop), deadline_(deadline), connectDue_(Clock::now() + deadline) {
  pulse_ = loop_.pulse();
  if (!pulse_) {
    fail(pulseLibrary().problem().what);
    return;
  }
  context_ = pulse_->pa_context_new(loop_.api(), "Tuvo32");
  if (!context_) {
    fail("cannot make a connection");
    return;
  }
  pulse_->pa_context_set_state_callback(context_, &PulseSink::contextChanged, this);
  if (pulse_->pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    fail(pulse_->pa_strerror(pulse_->pa_context_errno(context_)));
  }
}

PulseSink::~PulseSink() {
  // Nothing here waits for the server: what is asked is let go of, and the connection closed.
  for (auto& [operation, due] : pending_) {
    pulse_->pa_operation_cancel(operation);
    pulse_->pa_operation_unref(operation);
  }
  if (stream_) {
    pulse_->pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pulse_->pa_stream_set_started_callback(stream_, nullptr, nullptr);
    pulse_->pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
    if (PA_STREAM_IS_GOOD(pulse_->pa_stream_get_state(stream_)))
      pulse_->pa_stream_disconnect(stream_);
    pulse_->pa_stream_unref(stream_);
  }
  if (context_) {
    pulse_->pa_context_set_state_callback(context_, nullptr, nullptr);
    pulse_->pa_context_disconnect(context_);
    pulse_->pa_context_unref(context_);
  }
}

void PulseSink::fail(std::string why) {
  playbackSide_.plays();
  if (state_ == State::Failed) return;
  state_ = State::Failed;
  failure_ = diagnostics::problemWith("the sound server", std::move(why));
}

PulseSink::State PulseSink::state() {
  playbackSide_.plays();
  lookAtOperations();
  if (state_ == State::Connecting && Clock::now() >= connectDue_) fail("no answer");
  return state_;
}

bool PulseSink::streamGood() {
  playbackSide_.plays();
  return state_ == State::Ready && PA_CONTEXT_IS_GOOD(pulse_->pa_context_get_state(context_)) &&
         PA_STREAM_IS_GOOD(pulse_->pa_stream_get_state(stream_));
}

void PulseSink::contextChanged(pa_context* context, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  sink->playbackSide_.plays();  // on the playback thread, in its loop
  const pa_context_state_t state = sink->pulse_->pa_context_get_state(context);
  if (state == PA_CONTEXT_READY) {
    sink->askWhichServer();
  } else if (!PA_CONTEXT_IS_GOOD(state)) {
    sink->fail(sink->pulse_->pa_strerror(sink->pulse_->pa_context_errno(context)));
  }
}

// PipeWire's PulseAudio service names itself in the server's name.
void PulseSink::askWhichServer() {
  playbackSide_.plays();
  track(pulse_->pa_context_get_server_info(context_, &PulseSink::serverKnown, this), connectDue_);
}

void PulseSink::serverKnown(pa_context*, const pa_server_info* server, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  sink->playbackSide_.plays();  // on the playback thread, in its loop
  if (sink->state_ != State::Connecting) return;
  sink->pipeWire_ =
      server && server->server_name &&
      std::string_view(server->server_name).find("PipeWire") != std::string_view::npos;
  sink->connectStream();
}

void PulseSink::connectStream() {
  playbackSide_.plays();
  pa_sample_spec format{PA_SAMPLE_S16LE, kSampleRate, 2};
  stream_ = pulse_->pa_stream_new(context_, "CD audio", &format, nullptr);
  if (!stream_) {
    fail(pulse_->pa_strerror(pulse_->pa_context_errno(context_)));
    return;
  }
  pulse_->pa_stream_set_state_callback(stream_, &PulseSink::streamChanged, this);
  pulse_->pa_stream_set_started_callback(stream_, &PulseSink::started, this);
  pulse_->pa_stream_set_underflow_callback(stream_, &PulseSink::ranDry, this);
  pa_buffer_attr attributes;
  attributes.maxlength = std::uint32_t(-1);
  attributes.tlength =
      std::uint32_t(pulse_->pa_usec_to_bytes(pa_usec_t(kQueue.count()) * 1000, &format));
  attributes.minreq = pipeWire_ ? std::uint32_t(pulse_->pa_usec_to_bytes(
                                      pa_usec_t(kPipeWireRequest.count()) * 1000, &format))
                                : std::uint32_t(-1);
  attributes.prebuf = kStartAfterBytes;
  attributes.fragsize = std::uint32_t(-1);
  // Timing is asked for when it is due and interpolated between. The stream starts corked:
  // until something plays, the server's device may sleep.
  auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_START_CORKED);
  if (pulse_->pa_stream_connect_playback(stream_, nullptr, &attributes, flags, nullptr, nullptr) <
      0) {
    fail(pulse_->pa_strerror(pulse_->pa_context_errno(context_)));
  }
}

void PulseSink::streamChanged(pa_stream* stream, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  sink->playbackSide_.plays();  // on the playback thread, in its loop
  const pa_stream_state_t state = sink->pulse_->pa_stream_get_state(stream);
  if (state == PA_STREAM_READY) {
    if (sink->state_ == State::Connecting) sink->state_ = State::Ready;
  } else if (!PA_STREAM_IS_GOOD(state)) {
    sink->fail(sink->pulse_->pa_strerror(sink->pulse_->pa_context_errno(sink->context_)));
  }
}

void PulseSink::track(pa_operation* operation, Clock::time_point due) {
  playbackSide_.plays();
  if (operation) pending_.emplace_back(operation, due);
}

void PulseSink::lookAtOperations() {
  playbackSide_.plays();
  const auto now = Clock::now();
  std::erase_if(pending_, [&](const std::pair<pa_operation*, Clock::time_point>& entry) {
    if (pulse_->pa_operation_get_state(entry.first) == PA_OPERATION_RUNNING && now < entry.second) {
      return false;
    }
    if (pulse_->pa_operation_get_state(entry.first) == PA_OPERATION_RUNNING) fail("no answer");
    pulse_->pa_operation_cancel(entry.first);
    pulse_->pa_operation_unref(entry.first);
    return true;
  });
}

bool PulseSink::await(pa_operation* operation) {
  playbackSide_.plays();
  if (!operation) {
    fail(pulse_->pa_strerror(pulse_->pa_context_errno(context_)));
    return false;
  }
  const bool answered = loop_.runUntil(
      [&]() TUVO_REQUIRES(playbackSide_) {
        return state_ == State::Failed ||
               pulse_->pa_operation_get_state(operation) != PA_OPERATION_RUNNING;
      },
      Clock::now() + deadline_);
  if (!answered && !loop_.quitting()) fail("no answer");
  pulse_->pa_operation_cancel(operation);
  pulse_->pa_operation_unref(operation);
  return answered && state_ != State::Failed;
}

const pa_timing_info* PulseSink::freshTiming() {
  playbackSide_.plays();
  if (!await(pulse_->pa_stream_update_timing_info(stream_, nullptr, nullptr))) return nullptr;
  return pulse_->pa_stream_get_timing_info(stream_);
}

void PulseSink::setCorked(bool corked) {
  playbackSide_.plays();
  if (corked_ == corked || !streamGood()) return;
  corked_ = corked;
  track(pulse_->pa_stream_cork(stream_, corked ? 1 : 0, nullptr, nullptr),
        Clock::now() + deadline_);
}

bool PulseSink::settling() const {
  playbackSide_.plays();
  return Clock::now() - runBegan_ < kSettling;
}

bool PulseSink::timingDue(Clock::time_point now, bool writing) const {
  playbackSide_.plays();
  const auto since = now - lastTimingRequest_;
  if (settling()) return since >= kSettlingTimingEvery;
  if (since >= (writing ? settledTimingEvery() : unwrittenTimingAfter())) return true;
  return runningLow() && since >= kRunningLowTimingEvery;
}

PulseSink::Clock::duration PulseSink::settledTimingEvery() const {
  playbackSide_.plays();
  return pipeWire_ ? kPipeWireTimingEvery : kSettledTimingEvery;
}

PulseSink::Clock::duration PulseSink::unwrittenTimingAfter() const {
  playbackSide_.plays();
  return pipeWire_ ? kPipeWireTimingEvery : kUnwrittenTimingAfter;
}

bool PulseSink::runningLow() const {
  playbackSide_.plays();
  return !draining_ && acceptedSampleFrames_ - lastHeard_ < sampleFramesIn(kRunningLow);
}

void PulseSink::askTiming() {
  playbackSide_.plays();
  lastTimingRequest_ = Clock::now();
  track(pulse_->pa_stream_update_timing_info(stream_, nullptr, nullptr),
        lastTimingRequest_ + deadline_);
}

std::size_t PulseSink::room() {
  playbackSide_.plays();
  if (state() != State::Ready || !streamGood() || endsTooSoonToFollow()) return 0;
  const std::size_t bytes = pulse_->pa_stream_writable_size(stream_);
  if (bytes == std::size_t(-1)) return 0;
  return bytes / kSampleFrameBytes;
}

// A run of play begins: its timing is asked for often until it has settled.
void PulseSink::beginRun() {
  playbackSide_.plays();
  runBegan_ = Clock::now();
  lastHeard_ = 0;
  lastTimingRequest_ = {};
}

void PulseSink::write(const std::int16_t* sampleFrames, std::size_t count) {
  playbackSide_.plays();
  if (state() != State::Ready || !streamGood()) return;
  const bool begins = acceptedSampleFrames_ == 0;
  if (begins) {
    beginRun();
  } else if (draining_ || playedOut_) {
    // More comes after the sink was told that nothing more would: the drain is called off, and
    // a stream that has played out (and was corked) is written from where the server reads.
    cancelDrain();
    if (playedOut_) {
      playedOut_ = false;
      writeAtReadIndex_ = true;
    }
  }
  if (pulse_->pa_stream_write(stream_, sampleFrames, count * kSampleFrameBytes, nullptr, 0,
                              writeAtReadIndex_ ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE) <
      0) {
    fail(pulse_->pa_strerror(pulse_->pa_context_errno(context_)));
  }
  writeAtReadIndex_ = false;
  // Counted as taken even when the server went: they are lost with it, and their time passes.
  acceptedSampleFrames_ += std::int64_t(count);
  // Uncorked after the run's first samples are written (in order with them, so nothing waits on
  // the server): uncorked first, a graph that runs under load (PipeWire's) may read on past the
  // empty queue before they arrive, and skip as many of them.
  setCorked(false);
  if (!begins && timingDue(Clock::now(), true)) askTiming();
}

// More comes while the last of what was written plays out. With little left the server may
// have read past its end before more arrives, and would skip what is written there: the new
// samples then wait until all has played, and go where the server reads.
bool PulseSink::endsTooSoonToFollow() {
  playbackSide_.plays();
  if (!draining_) return false;
  return acceptedSampleFrames_ - heardSampleFrames() < kFollowsAtLeast;
}

// The stream is corked and the server drops what it has not played (rewinding the device where
// it can); its read index, still while corked, then tells exactly how much of this run was
// played or is past recall: the run's samples end at the write index from before.
std::int64_t PulseSink::discard() {
  playbackSide_.plays();
  std::int64_t heard = heardSampleFrames();
  cancelDrain();
  playedOut_ = false;
  if (state() == State::Ready && streamGood()) {
    bool answered = true;
    if (!corked_) {
      corked_ = true;
      answered = await(pulse_->pa_stream_cork(stream_, 1, nullptr, nullptr));
    }
    const pa_timing_info* before = answered ? freshTiming() : nullptr;
    const std::int64_t runEnd = before ? before->write_index : 0;
    if (before && await(pulse_->pa_stream_flush(stream_, nullptr, nullptr))) {
      if (const pa_timing_info* after = freshTiming()) {
        heard = std::clamp<std::int64_t>(
            acceptedSampleFrames_ - (runEnd - after->read_index) / std::int64_t(kSampleFrameBytes),
            0, acceptedSampleFrames_);
      }
    }
    // A stream that ran dry may be read on past its end (PipeWire's is), so the next run is
    // written where the server reads, not where this one ended: else its first samples would
    // be skipped.
    writeAtReadIndex_ = true;
  }
  acceptedSampleFrames_ = 0;
  lastHeard_ = 0;
  return heard;
}

void PulseSink::finish() {
  playbackSide_.plays();
  cancelDrain();
  draining_ = true;
  drainWhenAllSent();
}

void PulseSink::drainWhenAllSent() {
  playbackSide_.plays();
  if (!streamGood()) return;
  // The drain answers once all has played: its deadline counts what is still queued.
  const auto queued = durationOfSampleFrames(
      std::max<std::int64_t>(0, acceptedSampleFrames_ - heardSampleFrames()));
  drain_ = pulse_->pa_stream_drain(stream_, &PulseSink::drained, this);
  track(drain_, Clock::now() + queued + deadline_);
}

// More comes after all: the drain is let go of, and its answer will not be waited for.
void PulseSink::cancelDrain() {
  playbackSide_.plays();
  draining_ = false;
  if (!drain_) return;
  std::erase_if(pending_, [&](const std::pair<pa_operation*, Clock::time_point>& entry)
                              TUVO_REQUIRES(playbackSide_) {
                                if (entry.first != drain_) return false;
                                pulse_->pa_operation_cancel(entry.first);
                                pulse_->pa_operation_unref(entry.first);
                                return true;
                              });
  drain_ = nullptr;
}

// All that was written has played: the device may sleep until the next run.
void PulseSink::drained(pa_stream*, int success, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  sink->playbackSide_.plays();  // on the playback thread, in its loop
  if (!sink->draining_) return;
  sink->draining_ = false;
  sink->drain_ = nullptr;  // done: let go of with the other answers
  sink->playedOut_ = success != 0;
  if (success) sink->setCorked(true);
}

// Play has begun (again): only now does the server know how long the sound takes through its
// device. Timing is asked for at once, rather than trusting what was known before it played.
void PulseSink::started(pa_stream*, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  sink->playbackSide_.plays();  // on the playback thread, in its loop
  if (sink->streamGood()) sink->askTiming();
}

// The stream ran dry. Where the server read up to its end or on past it (PipeWire's does when a
// drain that was called off here still runs there), what comes next is written where it reads,
// or its first samples would be skipped. PipeWire also says so with part of one of its cycles
// still queued, too little for a cycle: that part is still to be played, and what comes next
// goes after it as usual, not over it.
void PulseSink::ranDry(pa_stream* stream, void* self) {
  auto* sink = static_cast<PulseSink*>(self);
  sink->playbackSide_.plays();  // on the playback thread, in its loop
  const std::int64_t readTo = sink->pulse_->pa_stream_get_underflow_index(stream);
  const pa_timing_info* timing = sink->pulse_->pa_stream_get_timing_info(stream);
  if (readTo >= 0 && timing && !timing->write_index_corrupt && readTo >= timing->write_index) {
    sink->writeAtReadIndex_ = true;
  }
}

// What the stream took in this run less what the server says is still to be heard.
std::int64_t PulseSink::heardSampleFrames() {
  playbackSide_.plays();
  if (playedOut_) return acceptedSampleFrames_;
  if (state() != State::Ready || !streamGood()) return lastHeard_;
  const auto now = Clock::now();
  if (!corked_ && timingDue(now, false)) askTiming();
  pa_usec_t latency = 0;
  int negative = 0;
  if (pulse_->pa_stream_get_latency(stream_, &latency, &negative) < 0) return lastHeard_;
  const std::int64_t queued = negative ? 0 : sampleFramesIn(std::chrono::microseconds(latency));
  // Nothing is heard faster than it plays: before the server's figures are in, a run can never
  // be further on than the time since it began.
  const std::int64_t mostHeard = std::max<std::int64_t>(0, sampleFramesIn(now - runBegan_));
  lastHeard_ =
      std::max<std::int64_t>(lastHeard_, std::min(acceptedSampleFrames_ - queued, mostHeard));
  return lastHeard_;
}

bool PulseSink::sounding() {
  playbackSide_.plays();
  if (state_ != State::Ready || corked_ || playedOut_ || !streamGood()) return false;
  const pa_timing_info* timing = pulse_->pa_stream_get_timing_info(stream_);
  return timing && timing->playing;
}

std::optional<AudioSink::Clock::time_point> PulseSink::nextLook() {
  playbackSide_.plays();
  std::optional<Clock::time_point> next;
  auto atOrBefore = [&](Clock::time_point when) { next = next ? std::min(*next, when) : when; };
  if (state_ == State::Connecting) atOrBefore(connectDue_);
  for (const auto& entry : pending_) atOrBefore(entry.second);
  if (state_ == State::Ready && !corked_ && !playedOut_) {
    if (settling()) {
      atOrBefore(lastTimingRequest_ + kSettlingTimingEvery);
    } else {
      atOrBefore(lastTimingRequest_ + unwrittenTimingAfter());
      // When what is queued would run low, were the server to ask for nothing more.
      const auto low =
          Clock::now() + durationOfSampleFrames(std::max<std::int64_t>(
                             0, acceptedSampleFrames_ - lastHeard_ - sampleFramesIn(kRunningLow)));
      if (!draining_) atOrBefore(std::max(low, lastTimingRequest_ + kRunningLowTimingEvery));
    }
  }
  return next;
}

}  // namespace tuvo::audio
