// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Undoes a track's pre-emphasis, as a CD deck's converter does: the CD standard's 50/15 µs
// curve lifted the highs at mastering (up to +10 dB), and this lowers them again. A high-shelf
// biquad fitted to the analogue curve (within 0.07 dB of it from 20 Hz to 20 kHz at 44.1 kHz),
// computed in double precision and rounded back to 16 bits, saturating rather than wrapping.

#include <cstddef>
#include <cstdint>

namespace tuvo::audio {

class DeEmphasis {
 public:
  // Its gain in dB at a frequency (Hz), and the analogue curve's there, for the tests.
  static double gainDb(double hertz);
  static double analogueGainDb(double hertz);

  // Filters interleaved stereo samples in place; the state runs on from the last call.
  void apply(std::int16_t* samples, std::size_t sampleFrames);
  // Starts afresh (a jump, or the next track is not flagged).
  void reset();

 private:
  // Per channel: the last two inputs and outputs.
  double x1_[2] = {}, x2_[2] = {}, y1_[2] = {}, y2_[2] = {};
};

}  // namespace tuvo::audio
