// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The de-emphasis filter: a high shelf of -9.477 dB at 5283 Hz with a slope of 0.4845 (the
// audio EQ cookbook's shelf), which follows the 50/15 µs curve more closely than the bilinear
// transform of its own pole and zero does near 20 kHz.
#include "audio/sound/DeEmphasis.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace tuvo::audio {
namespace {

constexpr double kRate = 44100;

struct Coefficients {
  double b0, b1, b2, a1, a2;
};

Coefficients shelf() {
  constexpr double kShelfHz = 5283, kShelfDb = -9.477, kSlope = 0.4845;
  const double a = std::pow(10.0, kShelfDb / 40);
  const double w0 = 2 * std::numbers::pi * kShelfHz / kRate;
  const double alpha = std::sin(w0) / 2 * std::sqrt((a + 1 / a) * (1 / kSlope - 1) + 2);
  const double c = std::cos(w0), s = 2 * std::sqrt(a) * alpha;
  const double a0 = (a + 1) - (a - 1) * c + s;
  return {a * ((a + 1) + (a - 1) * c + s) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
          a * ((a + 1) + (a - 1) * c - s) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
          ((a + 1) - (a - 1) * c - s) / a0};
}

const Coefficients kShelf = shelf();

// The left and the right channel's values, side by side in one register.
using Pair = double __attribute__((vector_size(16)));
using SamplePair = std::int32_t __attribute__((vector_size(8)));

// A sample frame's two values rounded to the nearest 16-bit samples, saturating.
void store(Pair value, std::int16_t* at) {
  const Pair high{32767, 32767}, low{-32768, -32768};
  value = value > high ? high : value;
  value = value < low ? low : value;
  // Shifted to be positive, so truncation is flooring: + 0.5 then rounds to the nearest.
  const SamplePair rounded = __builtin_convertvector(value + 32768.5, SamplePair) - 32768;
  at[0] = std::int16_t(rounded[0]);
  at[1] = std::int16_t(rounded[1]);
}

}  // namespace

double DeEmphasis::gainDb(double hertz) {
  const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * hertz / kRate);
  const auto& k = kShelf;
  return 20 *
         std::log10(std::abs((k.b0 + k.b1 * z + k.b2 * z * z) / (1.0 + k.a1 * z + k.a2 * z * z)));
}

double DeEmphasis::analogueGainDb(double hertz) {
  const double w = 2 * std::numbers::pi * hertz;
  return 20 * std::log10(std::abs(std::complex<double>(1, w * 15e-6) /
                                  std::complex<double>(1, w * 50e-6)));
}

void DeEmphasis::reset() {
  *this = DeEmphasis();
}

void DeEmphasis::apply(std::int16_t* samples, std::size_t sampleFrames) {
  const Coefficients k = kShelf;
  // Two sample frames a step: the second's output is written in terms of the outputs before the
  // first (y[n+1] = F[n+1] - a1 F[n] + (a1² - a2) y[n-1] + a1 a2 y[n-2], where F is the
  // feed-forward part), so the two are computed side by side and the recursion waits once per two
  // sample frames; the left and the right channel go together in one pair of doubles.
  const double c1 = k.a1 * k.a1 - k.a2, c2 = k.a1 * k.a2;
  Pair x1{x1_[0], x1_[1]}, x2{x2_[0], x2_[1]}, y1{y1_[0], y1_[1]}, y2{y2_[0], y2_[1]};
  std::size_t i = 0;
  for (; i + 1 < sampleFrames; i += 2) {
    std::int16_t* at = samples + 2 * i;
    const Pair in0{double(at[0]), double(at[1])}, in1{double(at[2]), double(at[3])};
    const Pair f0 = k.b0 * in0 + k.b1 * x1 + k.b2 * x2;
    const Pair f1 = k.b0 * in1 + k.b1 * in0 + k.b2 * x1;
    const Pair out0 = (f0 - k.a2 * y2) - k.a1 * y1;
    const Pair out1 = (f1 - k.a1 * f0 + c2 * y2) + c1 * y1;
    x2 = in0, x1 = in1, y2 = out0, y1 = out1;
    store(out0, at);
    store(out1, at + 2);
  }
  for (; i < sampleFrames; ++i) {
    std::int16_t* at = samples + 2 * i;
    const Pair in{double(at[0]), double(at[1])};
    const Pair out = k.b0 * in + k.b1 * x1 + k.b2 * x2 - k.a1 * y1 - k.a2 * y2;
    x2 = x1, x1 = in, y2 = y1, y1 = out;
    store(out, at);
  }
  x1_[0] = x1[0], x1_[1] = x1[1], x2_[0] = x2[0], x2_[1] = x2[1];
  y1_[0] = y1[0], y1_[1] = y1[1], y2_[0] = y2[0], y2_[1] = y2[1];
}

}  // namespace tuvo::audio
