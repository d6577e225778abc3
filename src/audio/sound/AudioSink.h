// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the disc's digital audio goes: CD audio, 44,100 stereo 16-bit sample frames a second. A
// sink belongs to the playback thread and is called only there. Nothing in it blocks: it says how
// much it takes now, and what it waits for (the server's requests and answers, a clock of its
// own) wakes the thread's loop. A wait on the sound server has a deadline; a server that misses
// it is treated as gone.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/disc/DiscTime.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/threads/Mutex.h"

namespace tuvo::audio {

class PlaybackLoop;

// How many sample frames play in a stretch of time, and how long sample frames take to play.
inline std::int64_t sampleFramesIn(std::chrono::steady_clock::duration time) {
  return std::chrono::duration_cast<std::chrono::microseconds>(time).count() * kSampleRate /
         1000000;
}
inline std::chrono::microseconds durationOfSampleFrames(std::int64_t sampleFrames) {
  return std::chrono::microseconds(sampleFrames * 1000000 / kSampleRate);
}

// How long the sound server may take over anything asked of it.
inline constexpr std::chrono::milliseconds kServerDeadline{2000};

class AudioSink {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~AudioSink() = default;
  // Once, on the playback thread, before anything else: the loop it lives in.
  virtual void attach(PlaybackLoop&) {}
  // How many sample frames it takes now.
  virtual std::size_t room() = 0;
  // Takes count sample frames (interleaved left, right), at most room(). Each counts as taken at
  // once.
  virtual void write(const std::int16_t* sampleFrames, std::size_t count) = 0;
  // Drops what is taken and not yet heard, so the sink falls silent at once. Returns how many of
  // the sample frames taken since the last discard were heard (or are past recall in the device),
  // counted exactly, so play can go on from the next one. It may wait for the server, never
  // past the deadline.
  virtual std::int64_t discard() = 0;
  // Nothing more comes until the next discard: what was taken plays out to its last sample,
  // and then the sink lets its device rest.
  virtual void finish() {}
  // How many of the sample frames taken since the last discard the listener has heard by now.
  virtual std::int64_t heardSampleFrames() = 0;
  // How many sample frames it took since the last discard, heard or not.
  virtual std::int64_t takenSampleFrames() = 0;
  // Whether what is heard moves on with the clock now (it is playing what it took).
  virtual bool sounding() = 0;
  // When it wants to be looked at again though nothing else happens: a clock of its own, a
  // question to the server that is due, a deadline.
  virtual std::optional<Clock::time_point> nextLook() { return std::nullopt; }
  // Whether the sound server hears it (not a stand-in that keeps time silently).
  virtual bool onServer() { return false; }

 protected:
  // The playback thread, which alone calls the sink once it is made; a sink's members are its.
  threads::ThreadRole playbackSide_{"a sound sink's playback thread"};
};

// The sound server (PulseAudio, also served by PipeWire), connected to in the background when play
// first asks for it. Play waits for its first answer (at most the deadline); while none answers, or after it went away
// or stopped answering, play goes on silently in real time, with a problem said once
// (diagnostics), and sound comes back by itself (tried every retryEvery) once a server answers.
std::unique_ptr<AudioSink> makeSoundServerSink(
    diagnostics::Reporter& reporter = diagnostics::standardError(),
    std::chrono::milliseconds retryEvery = std::chrono::seconds(1));

// The sound server's client library and its version: "libpulse 16.1".
std::string soundLibraryVersion();

// Keeps real time and plays nothing.
std::unique_ptr<AudioSink> makeSilentSink();

// Writes a WAV file of everything taken (for tests); heard as soon as taken.
std::unique_ptr<AudioSink> makeWavFileSink(const std::string& path);

}  // namespace tuvo::audio
