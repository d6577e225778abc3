// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// std::mutex with the marks Clang's thread-safety analysis reads (-Wthread-safety): a member
// marked TUVO_GUARDED_BY(m) is touched only with m held, and the compiler says so where it is
// not. Other compilers see plain std::mutex and std::lock_guard.

#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define TUVO_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define TUVO_THREAD_ANNOTATION(x)
#endif

#define TUVO_CAPABILITY(name) TUVO_THREAD_ANNOTATION(capability(name))
#define TUVO_SCOPED_CAPABILITY TUVO_THREAD_ANNOTATION(scoped_lockable)
#define TUVO_GUARDED_BY(mutex) TUVO_THREAD_ANNOTATION(guarded_by(mutex))
#define TUVO_PT_GUARDED_BY(mutex) TUVO_THREAD_ANNOTATION(pt_guarded_by(mutex))
#define TUVO_REQUIRES(...) TUVO_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define TUVO_EXCLUDES(...) TUVO_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define TUVO_ACQUIRE(...) TUVO_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define TUVO_RELEASE(...) TUVO_THREAD_ANNOTATION(release_capability(__VA_ARGS__))

namespace tuvo::threads {

class TUVO_CAPABILITY("mutex") Mutex {
 public:
  void lock() TUVO_ACQUIRE() { mutex_.lock(); }
  void unlock() TUVO_RELEASE() { mutex_.unlock(); }
  std::mutex& native() { return mutex_; }

 private:
  std::mutex mutex_;
};

// Holds a Mutex for its scope.
class TUVO_SCOPED_CAPABILITY Lock {
 public:
  explicit Lock(Mutex& mutex) TUVO_ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~Lock() TUVO_RELEASE() { mutex_.unlock(); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  // Waits on a condition variable, the mutex let go of meanwhile and held again after.
  template <typename Predicate>
  void wait(std::condition_variable& changed, Predicate ready) {
    std::unique_lock<std::mutex> held(mutex_.native(), std::adopt_lock);
    changed.wait(held, ready);
    held.release();
  }

 private:
  Mutex& mutex_;
};

}  // namespace tuvo::threads
