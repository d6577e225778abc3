// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The de-emphasis filter: a high shelf of -9.477 dB at 5283 Hz with a slope of 0.4845 (the
// audio EQ cookbook's shelf), which follows the 50/15 µs curve more closely than the bilinear
// transform of its own pole and zero does near 20 kHz.
#include "audio/DeEmphasis.h"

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

std::int16_t toSample(double value) {
  if (value >= 32767) return 32767;
  if (value <= -32768) return -32768;
  return std::int16_t(int(value + 32768.5) - 32768);  // rounded to the nearest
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

void DeEmphasis::apply(std::int16_t* samples, std::size_t frames) {
  const Coefficients k = kShelf;
  // Both channels in one pass: their two chains run side by side. Direct form I keeps only the
  // output's own recursion on the critical path.
  double x1l = x1_[0], x2l = x2_[0], y1l = y1_[0], y2l = y2_[0];
  double x1r = x1_[1], x2r = x2_[1], y1r = y1_[1], y2r = y2_[1];
  for (std::size_t i = 0; i < frames; ++i) {
    const double xl = samples[2 * i], xr = samples[2 * i + 1];
    const double yl = k.b0 * xl + k.b1 * x1l + k.b2 * x2l - k.a1 * y1l - k.a2 * y2l;
    const double yr = k.b0 * xr + k.b1 * x1r + k.b2 * x2r - k.a1 * y1r - k.a2 * y2r;
    x2l = x1l, x1l = xl, y2l = y1l, y1l = yl;
    x2r = x1r, x1r = xr, y2r = y1r, y1r = yr;
    samples[2 * i] = toSample(yl);
    samples[2 * i + 1] = toSample(yr);
  }
  x1_[0] = x1l, x2_[0] = x2l, y1_[0] = y1l, y2_[0] = y2l;
  x1_[1] = x1r, x2_[1] = x2r, y1_[1] = y1r, y2_[1] = y2r;
}

}  // namespace tuvo::audio
