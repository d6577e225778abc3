// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The playback thread's event loop, run by that thread alone, so the stream's requests, the
// server's answers, the sinks' clocks and the deck's orders all wake the one thread, and nothing
// else ever waits on the server. Until a sink asks for the sound server it waits on the deck's
// wake and the sinks' clocks alone; from then on in PulseAudio's own main loop, made then.

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

struct pa_io_event;
struct pa_mainloop;
struct pa_mainloop_api;

namespace tuvo::audio {

struct PulseLibrary;

class PlaybackLoop {
 public:
  using Clock = std::chrono::steady_clock;

  PlaybackLoop();
  ~PlaybackLoop();
  PlaybackLoop(const PlaybackLoop&) = delete;
  PlaybackLoop& operator=(const PlaybackLoop&) = delete;

  // On the playback thread: the client library and the API the server's context is made on,
  // PulseAudio's main loop made at the first call; nothing when the library cannot be loaded
  // (pulseLibrary() says why).
  const PulseLibrary* pulse();
  pa_mainloop_api* api();
  // On the playback thread: waits for an event, or until `until`, and runs what came.
  void runOnce(std::optional<Clock::time_point> until);
  // On the playback thread: runs events until done() or `until`; false when the time ran out
  // first, or the loop is quitting.
  bool runUntil(const std::function<bool()>& done, Clock::time_point until);

  // From any thread: the loop's wait ends at once, or the next one does not begin.
  void wake();
  // On the playback thread: whether a wake came since it last asked (waits within a wait, as
  // for a server's answer, may have run the wake's event, but never take this).
  bool takeWoken() { return woken_.exchange(false); }
  bool woken() const { return woken_; }
  // From any thread: everything waiting in the loop gives up; the thread is about to end.
  void quit();
  bool quitting() const { return quitting_; }

 private:
  // Waits on the wake alone, before the server's loop is made.
  void waitForWake(std::optional<Clock::time_point> until);

  const PulseLibrary* pulse_ = nullptr;
  pa_mainloop* loop_ = nullptr;
  // Wakes the loop's wait. PulseAudio's own wake-up is lost when it comes before the wait
  // begins; this one is read only once the wait has seen it.
  int wakeFd_;
  pa_io_event* wakeEvent_ = nullptr;
  std::atomic<bool> woken_{false};
  std::atomic<bool> quitting_{false};
};

}  // namespace tuvo::audio
