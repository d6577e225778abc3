// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one thread that talks to a real drive. A drive is slow and fallible: it spins up for
// seconds, retries a scratch for minutes, hangs on a command, vanishes with its cable. So every
// call on it runs here, in the order it was asked, and nobody waits for one. A periodic look at the
// drive runs here too, between the tasks, less often while the drive rests. When its owner goes,
// the thread is abandoned, not joined: it ends after the call it is in, or with the process.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/threads/Mutex.h"

namespace tuvo::audio {

// The time the drive's thread goes by: the steady clock, or a test's own.
class DriveClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  virtual ~DriveClock() = default;
  virtual TimePoint now() const = 0;
  // Waits, the lock let go of meanwhile, until `changed` is notified or this clock reaches
  // `until`; it may end sooner, as a condition variable may.
  virtual void waitUntil(threads::Lock& lock, std::condition_variable& changed,
                         TimePoint until) = 0;
  static std::shared_ptr<DriveClock> steady();
};

class DriveThread {
 public:
  // How often the drive is looked at: every `busy` while it works or since its last task, and
  // every `resting` once a run of work has come to its end (the drive rests then), until the
  // next task or nudge.
  struct LookEvery {
    std::chrono::milliseconds busy;
    std::chrono::milliseconds resting;
  };

  // look runs as often as lookEvery says while looking is on, between tasks. work runs whenever
  // there is no task and no look due, once nudge() has said there is some, for as long as it
  // returns true (it does a little at a time, so that tasks and looks come between). name is
  // the thread's; the thread keeps the clock for as long as it runs.
  DriveThread(const char* name, std::function<void()> look, LookEvery lookEvery,
              std::function<bool()> work = nullptr,
              std::shared_ptr<DriveClock> clock = DriveClock::steady());
  // Abandons the thread: tasks not begun are dropped.
  ~DriveThread();
  DriveThread(const DriveThread&) = delete;
  DriveThread& operator=(const DriveThread&) = delete;

  // Queues a task; returns at once.
  void post(std::function<void()> task);
  void setLooking(bool looking);
  // There is work to do: the thread wakes for it (once, however often it is nudged meanwhile).
  void nudge();

 private:
  struct Shared;
  static void run(std::shared_ptr<Shared> shared);
  std::shared_ptr<Shared> shared_;
};

}  // namespace tuvo::audio
