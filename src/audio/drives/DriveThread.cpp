// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drive's own thread: its tasks in order, and a look at the drive between them.
#include "audio/drives/DriveThread.h"

#include <pthread.h>

#include <string>
#include <thread>

#include "platform/threads/Mutex.h"

namespace tuvo::audio {

namespace {

class SteadyDriveClock : public DriveClock {
 public:
  TimePoint now() const override { return std::chrono::steady_clock::now(); }
  void waitUntil(threads::Lock& lock, std::condition_variable& changed, TimePoint until) override {
    lock.waitUntil(changed, until);
  }
};

}  // namespace

std::shared_ptr<DriveClock> DriveClock::steady() {
  static const std::shared_ptr<DriveClock> clock = std::make_shared<SteadyDriveClock>();
  return clock;
}

// What the thread and its owner share; the thread holds it for as long as it runs.
struct DriveThread::Shared {
  std::string name;
  std::function<void()> look;
  LookEvery lookEvery;
  std::function<bool()> work;
  std::shared_ptr<DriveClock> clock;
  threads::Mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> tasks TUVO_GUARDED_BY(mutex);
  bool looking TUVO_GUARDED_BY(mutex) = false;
  bool workWanted TUVO_GUARDED_BY(mutex) = false;
  bool abandoned TUVO_GUARDED_BY(mutex) = false;
};

DriveThread::DriveThread(const char* name, std::function<void()> look, LookEvery lookEvery,
                         std::function<bool()> work, std::shared_ptr<DriveClock> clock)
    : shared_(std::make_shared<Shared>()) {
  shared_->name = name;
  shared_->look = std::move(look);
  shared_->lookEvery = lookEvery;
  shared_->work = std::move(work);
  shared_->clock = std::move(clock);
  std::thread(&DriveThread::run, shared_).detach();
}

DriveThread::~DriveThread() {
  {
    threads::Lock lock(shared_->mutex);
    shared_->abandoned = true;
    shared_->tasks.clear();
  }
  shared_->changed.notify_all();
}

void DriveThread::post(std::function<void()> task) {
  {
    threads::Lock lock(shared_->mutex);
    shared_->tasks.push_back(std::move(task));
  }
  shared_->changed.notify_all();
}

void DriveThread::setLooking(bool looking) {
  {
    threads::Lock lock(shared_->mutex);
    shared_->looking = looking;
  }
  shared_->changed.notify_all();
}

void DriveThread::nudge() {
  {
    threads::Lock lock(shared_->mutex);
    if (shared_->workWanted) return;  // already awake for it, or about to be
    shared_->workWanted = true;
  }
  shared_->changed.notify_all();
}

void DriveThread::run(std::shared_ptr<Shared> shared) {
  pthread_setname_np(pthread_self(), shared->name.c_str());
  DriveClock& clock = *shared->clock;
  DriveClock::TimePoint lastLook = DriveClock::TimePoint::min();  // the first look is due at once
  bool worked = false;                                            // the last work did something
  bool resting = false;  // a run of work has ended, and no task or work has come since
  threads::Lock lock(shared->mutex);
  while (!shared->abandoned) {
    const DriveClock::TimePoint nextLook =
        lastLook + (resting ? shared->lookEvery.resting : shared->lookEvery.busy);
    // A look when one is due, even between the tasks of a long run of reads: the tray opened
    // by hand is seen while the disc is read.
    if (shared->looking && clock.now() >= nextLook) {
      lock.unlock();
      shared->look();
      lock.lock();
      lastLook = clock.now();
      continue;
    }
    if (!shared->tasks.empty()) {
      std::function<void()> task = std::move(shared->tasks.front());
      shared->tasks.pop_front();
      lock.unlock();
      task();
      lock.lock();
      resting = false;
      continue;
    }
    if (shared->workWanted && shared->work) {
      // Cleared first: a nudge while the work is done asks for more.
      shared->workWanted = false;
      lock.unlock();
      const bool more = shared->work();
      lock.lock();
      if (more) shared->workWanted = true;
      // A run of work that has come to its end leaves the drive resting, until more comes.
      resting = !more && (worked || resting);
      worked = more;
      continue;
    }
    if (shared->looking) {
      clock.waitUntil(lock, shared->changed, nextLook);
    } else {
      lock.wait(shared->changed);
    }
  }
}

}  // namespace tuvo::audio
