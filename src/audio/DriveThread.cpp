// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drive's own thread: its tasks in order, a look at the drive between them, calls that can be
// given up.
#include "audio/DriveThread.h"

#include <pthread.h>

#include <string>
#include <thread>

namespace tuvo::audio {

using Clock = std::chrono::steady_clock;

// What the thread and its owner share; the thread holds it for as long as it runs.
struct DriveThread::Shared {
  std::string name;
  std::function<void()> look;
  std::chrono::milliseconds lookEvery;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> tasks;
  bool looking = false;
  bool abandoned = false;
  bool waitsCancelled = false;
};

DriveThread::DriveThread(const char* name, std::function<void()> look,
                         std::chrono::milliseconds lookEvery)
    : shared_(std::make_shared<Shared>()) {
  shared_->name = name;
  shared_->look = std::move(look);
  shared_->lookEvery = lookEvery;
  std::thread(&DriveThread::run, shared_).detach();
}

DriveThread::~DriveThread() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->abandoned = true;
    shared_->waitsCancelled = true;
    shared_->tasks.clear();
  }
  shared_->changed.notify_all();
}

void DriveThread::post(std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->tasks.push_back(std::move(task));
  }
  shared_->changed.notify_all();
}

bool DriveThread::call(std::function<void()> task) {
  // The task's end is told through its own flag, which outlives this call if it gives up.
  auto done = std::make_shared<bool>(false);
  std::shared_ptr<Shared> shared = shared_;
  {
    std::unique_lock<std::mutex> lock(shared->mutex);
    if (shared->waitsCancelled) return false;
    shared->tasks.push_back([task = std::move(task), done, shared] {
      task();
      std::lock_guard<std::mutex> finished(shared->mutex);
      *done = true;
      shared->changed.notify_all();
    });
    shared->changed.notify_all();
    shared->changed.wait(lock, [&] { return *done || shared->waitsCancelled; });
  }
  return *done;
}

void DriveThread::cancelWaits() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->waitsCancelled = true;
  }
  shared_->changed.notify_all();
}

void DriveThread::setLooking(bool looking) {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->looking = looking;
  }
  shared_->changed.notify_all();
}

void DriveThread::run(std::shared_ptr<Shared> shared) {
  pthread_setname_np(pthread_self(), shared->name.c_str());
  Clock::time_point nextLook = Clock::now();
  std::unique_lock<std::mutex> lock(shared->mutex);
  while (!shared->abandoned) {
    // A look when one is due, even between the tasks of a long run of reads: the tray opened
    // by hand is seen while the disc is read.
    if (shared->looking && Clock::now() >= nextLook) {
      lock.unlock();
      shared->look();
      lock.lock();
      nextLook = Clock::now() + shared->lookEvery;
      continue;
    }
    if (!shared->tasks.empty()) {
      std::function<void()> task = std::move(shared->tasks.front());
      shared->tasks.pop_front();
      lock.unlock();
      task();
      lock.lock();
      continue;
    }
    if (shared->looking) {
      shared->changed.wait_until(lock, nextLook);
    } else {
      shared->changed.wait(lock);
    }
  }
}

}  // namespace tuvo::audio
