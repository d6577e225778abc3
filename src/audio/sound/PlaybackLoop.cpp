// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The playback thread's one place of waiting: the deck's wake and the sinks' clocks, then
// PulseAudio's main loop as well.
#include "audio/sound/PlaybackLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include "audio/sound/PulseLibrary.h"

namespace tuvo::audio {

namespace {
// The descriptor is non-blocking: the first read takes the whole count, however many wakes it
// holds, and the next fails, which ends the loop.
void drain(int fd) {
  std::uint64_t count = 0;
  while (::read(fd, &count, sizeof count) > 0) {
  }
}
// Dispatched by PulseAudio's loop: emptying the count keeps the next poll from returning at once,
// while woken_ stays set for takeWoken().
void drainWake(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*) {
  drain(fd);
}
}  // namespace

PlaybackLoop::PlaybackLoop() : wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

PlaybackLoop::~PlaybackLoop() {
  if (loop_) {
    // The event goes before the loop it belongs to, and the descriptor is closed only after both.
    api()->io_free(wakeEvent_);
    pulse_->pa_mainloop_free(loop_);
  }
  ::close(wakeFd_);
}

const PulseLibrary* PlaybackLoop::pulse() {
  if (!pulse_) {
    const auto& library = pulseLibrary();
    if (!library) return nullptr;
    pulse_ = &*library;
  }
  return pulse_;
}

pa_mainloop_api* PlaybackLoop::api() {
  if (!loop_) {
    if (!pulse()) return nullptr;
    loop_ = pulse_->pa_mainloop_new();
    pa_mainloop_api* made = pulse_->pa_mainloop_get_api(loop_);
    wakeEvent_ = made->io_new(made, wakeFd_, PA_IO_EVENT_INPUT, &drainWake, nullptr);
  }
  return pulse_->pa_mainloop_get_api(loop_);
}

void PlaybackLoop::waitForWake(std::optional<Clock::time_point> until) {
  int timeout = -1;  // milliseconds; none
  if (until) {
    // Rounded up: the wait never ends before `until`.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Clock::now());
    // With 1.2 ms left this gives 2; a deadline already past gives 0, a look without waiting. One
    // wait lasts a minute at most, so a caller with a later deadline has to come back, as
    // runUntil() does.
    timeout = int(std::clamp<std::int64_t>(left.count(), 0, 60'000));
  }
  pollfd wake{wakeFd_, POLLIN, 0};
  if (::poll(&wake, 1, timeout) > 0) drain(wakeFd_);
}

void PlaybackLoop::runOnce(std::optional<Clock::time_point> until) {
  if (!loop_) {
    waitForWake(until);
    return;
  }
  int timeout = -1;  // microseconds; none
  if (until) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(*until - Clock::now());
    timeout = int(std::clamp<std::int64_t>(left.count(), 0, 60'000'000));
  }
  if (pulse_->pa_mainloop_prepare(loop_, timeout) < 0) return;
  if (pulse_->pa_mainloop_poll(loop_) < 0) return;
  pulse_->pa_mainloop_dispatch(loop_);
}

bool PlaybackLoop::runUntil(const std::function<bool()>& done, Clock::time_point until) {
  while (!done()) {
    // done() is asked first, so an answer that came with the last events counts even when the
    // deadline has passed.
    if (quitting_ || Clock::now() >= until) return false;
    runOnce(until);
  }
  return true;
}

void PlaybackLoop::wake() {
  // Set before the write, so the thread that the write wakes finds it already true.
  woken_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

void PlaybackLoop::quit() {
  quitting_ = true;
  wake();
}

}  // namespace tuvo::audio
