#pragma once
// Where the drive's digital audio goes: CD audio, 44,100 stereo 16-bit frames a second.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace tuvo::mci {

inline constexpr int kSampleRate = 44100;
inline constexpr int kFramesPerSector = 588;  // stereo sample frames in one CD sector (1/75 s)

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  // Queues frames (interleaved left, right, little-endian), blocking while the queue is full;
  // returns early, with what it took, once abort is set.
  virtual void write(const std::int16_t* frames, std::size_t count,
                     const std::atomic<bool>& abort) = 0;
  // Drops what is queued and not yet heard, so the sink falls silent at once, and wakes a
  // blocked write. Returns how many of the frames written since the last discard were heard
  // (or are past recall in the device), counted exactly, so play can go on from the next one.
  virtual std::int64_t discard() = 0;
  // Frames written and not yet heard.
  virtual std::int64_t queuedFrames() = 0;
};

// The sound server (PulseAudio, also served by PipeWire); when none answers, a silent sink
// that keeps real time, with one line on standard error saying so.
std::unique_ptr<AudioSink> makeDefaultSink();

// The PulseAudio sink, or nothing (and why not) when no server answers.
std::unique_ptr<AudioSink> makePulseSink(std::string& whyNot);

// Keeps real time and plays nothing.
std::unique_ptr<AudioSink> makeSilentSink();

// Writes a WAV file of everything written (for tests); heard as soon as written.
std::unique_ptr<AudioSink> makeWavFileSink(const std::string& path);

}  // namespace tuvo::mci
