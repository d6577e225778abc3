// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the drive's digital audio goes: CD audio, 44,100 stereo 16-bit frames a second.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tuvo::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kFramesPerSector = 588;  // stereo sample frames in one CD sector (1/75 s)

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Queues frames (interleaved left, right, little-endian), blocking while the queue is full.
  // Returns how many it took: all of them, unless abort was set or the sink failed. Each piece
  // taken counts as written at once, for heardFrames.
  virtual std::size_t write(const std::int16_t* frames, std::size_t count,
                            const std::atomic<bool>& abort) = 0;
  // Drops what is queued and not yet heard, so the sink falls silent at once, and wakes a
  // blocked write. Returns how many of the frames written since the last discard were heard
  // (or are past recall in the device), counted exactly, so play can go on from the next one.
  virtual std::int64_t discard() = 0;
  // Nothing more will be written until the next discard: what was written plays out to its
  // last sample, and then the sink lets its device rest.
  virtual void finish() {}
  // How many of the frames written since the last discard the listener has heard by now.
  virtual std::int64_t heardFrames() = 0;
  // How many frames it took since the last discard, heard or not.
  virtual std::int64_t takenFrames() = 0;
  // True once the sink can take nothing more, as when its sound server went away.
  virtual bool failed() { return false; }
  // After a failure: the frames it took but never passed on to its device, given back so that
  // they can be played elsewhere, in order, before what comes next. They no longer count as
  // taken.
  virtual std::vector<std::int16_t> takeBackUnsent() { return {}; }
};

// The sound server (PulseAudio, also served by PipeWire). While none answers, or after it went
// away, play goes on silently in real time, with one line on standard error saying so, and
// sound comes back by itself once a server answers again.
std::unique_ptr<AudioSink> makeDefaultSink();

// The PulseAudio sink, or nothing (and why not) when no server answers.
std::unique_ptr<AudioSink> makePulseSink(std::string& whyNot);

// Keeps real time and plays nothing.
std::unique_ptr<AudioSink> makeSilentSink();

// Writes a WAV file of everything written (for tests); heard as soon as written.
std::unique_ptr<AudioSink> makeWavFileSink(const std::string& path);

}  // namespace tuvo::audio
