// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PulseAudio's main loop as the playback thread's one place of waiting.
#include "audio/sound/PlaybackLoop.h"

#include <pulse/mainloop.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace tuvo::audio {

namespace {
void drain(pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void*) {
  std::uint64_t count = 0;
  // The descriptor doesn't block: the first read takes the whole count and sets it to zero, the
  // next fails and ends the loop. Left unread, it would make each later poll return at once.
  while (::read(fd, &count, sizeof count) > 0) {
  }
}
}  // namespace

PlaybackLoop::PlaybackLoop()
    : loop_(pa_mainloop_new()), wakeFd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
  wakeEvent_ = api()->io_new(api(), wakeFd_, PA_IO_EVENT_INPUT, &drain, nullptr);
}

PlaybackLoop::~PlaybackLoop() {
  // The event belongs to the loop, so it goes first, and the descriptor it watches is closed last.
  api()->io_free(wakeEvent_);
  pa_mainloop_free(loop_);
  ::close(wakeFd_);
}

pa_mainloop_api* PlaybackLoop::api() {
  return pa_mainloop_get_api(loop_);
}

void PlaybackLoop::runOnce(std::optional<Clock::time_point> until) {
  int timeout = -1;  // microseconds; none
  if (until) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(*until - Clock::now());
    // A deadline already past gives 0, since a negative timeout would wait without end; the cap of
    // 60 s keeps the count within an int.
    timeout = int(std::clamp<std::int64_t>(left.count(), 0, 60'000'000));
  }
  if (pa_mainloop_prepare(loop_, timeout) < 0) return;
  if (pa_mainloop_poll(loop_) < 0) return;
  pa_mainloop_dispatch(loop_);
}

bool PlaybackLoop::runUntil(const std::function<bool()>& done, Clock::time_point until) {
  // Asked before the deadline is looked at, so something already done counts as success even when
  // late.
  while (!done()) {
    if (quitting_ || Clock::now() >= until) return false;
    runOnce(until);
  }
  return true;
}

void PlaybackLoop::wake() {
  woken_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
}

void PlaybackLoop::quit() {
  // Set before the wake, so runUntil() finds it when its poll returns.
  quitting_ = true;
  wake();
}

}  // namespace tuvo::audio
