// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the CD audio device raises: its error for an operation it cannot carry out, with the
// device layer's text, and a failed open with the device's error code.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tuvo::audio {

class DeviceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Open failed: no such device, the device held by another program, a driver error. The
// problem, when the drive knows it, is what was wrong in the user's words ("disc.bin: missing").
class OpenFailed : public DeviceError {
 public:
  OpenFailed(std::uint32_t code, const std::string& text, std::string problem = {})
      : DeviceError(text), code_(code), problem_(std::move(problem)) {}
  std::uint32_t code() const { return code_; }
  const std::string& problem() const { return problem_; }

 private:
  std::uint32_t code_;
  std::string problem_;
};

}  // namespace tuvo::audio
