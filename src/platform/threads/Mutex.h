// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// std::mutex with the marks Clang's thread-safety analysis reads (-Wthread-safety): a member
// marked TUVO_GUARDED_BY(m) is touched only with m held, and the compiler says so where it is
// not. A ThreadRole marks members that one thread alone touches: its methods say which role they
// play, and the compiler holds every use of such a member to a method of that role; a method
// meant for another thread says TUVO_EXCLUDES(role), so a call to it from a method of that role
// does not compile. Other compilers see plain std::mutex and std::lock_guard.
//
// Built with TUVO_CHECK_THREADS (the developers' and CI's builds), a role also checks at run time
// that one thread plays it: the first thread that says it plays the role takes it, and a method
// of the role called on any other thread stops the program, naming the role.

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#if defined(__clang__)
#define TUVO_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define TUVO_THREAD_ANNOTATION(x)
#endif

#define TUVO_CAPABILITY(name) TUVO_THREAD_ANNOTATION(capability(name))
#define TUVO_SCOPED_CAPABILITY TUVO_THREAD_ANNOTATION(scoped_lockable)
#define TUVO_GUARDED_BY(mutex) TUVO_THREAD_ANNOTATION(guarded_by(mutex))
#define TUVO_REQUIRES(...) TUVO_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define TUVO_EXCLUDES(...) TUVO_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define TUVO_ACQUIRE(...) TUVO_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define TUVO_RELEASE(...) TUVO_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define TUVO_ASSERT_CAPABILITY(x) TUVO_THREAD_ANNOTATION(assert_capability(x))

namespace tuvo::threads {

class TUVO_CAPABILITY("mutex") Mutex {
 public:
  void lock() TUVO_ACQUIRE() { mutex_.lock(); }
  void unlock() TUVO_RELEASE() { mutex_.unlock(); }
  std::mutex& native() { return mutex_; }

 private:
  std::mutex mutex_;
};

// Holds a Mutex for its scope; it may let go of it for a while and take it again.
class TUVO_SCOPED_CAPABILITY Lock {
 public:
  explicit Lock(Mutex& mutex) TUVO_ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
  ~Lock() TUVO_RELEASE() {
    if (held_) mutex_.unlock();
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

  void unlock() TUVO_RELEASE() {
    mutex_.unlock();
    held_ = false;
  }
  void lock() TUVO_ACQUIRE() {
    mutex_.lock();
    held_ = true;
  }

  // Waits on a condition variable, the mutex let go of meanwhile and held again after.
  void wait(std::condition_variable& changed) {
    std::unique_lock<std::mutex> held(mutex_.native(), std::adopt_lock);
    changed.wait(held);
    held.release();
  }
  template <typename Predicate>
  void wait(std::condition_variable& changed, Predicate ready) {
    std::unique_lock<std::mutex> held(mutex_.native(), std::adopt_lock);
    changed.wait(held, ready);
    held.release();
  }
  template <typename TimePoint>
  void waitUntil(std::condition_variable& changed, TimePoint until) {
    std::unique_lock<std::mutex> held(mutex_.native(), std::adopt_lock);
    changed.wait_until(held, until);
    held.release();
  }
  template <typename Duration, typename Predicate>
  bool waitFor(std::condition_variable& changed, Duration within, Predicate ready) {
    std::unique_lock<std::mutex> held(mutex_.native(), std::adopt_lock);
    const bool readyInTime = changed.wait_for(held, within, ready);
    held.release();
    return readyInTime;
  }

 private:
  Mutex& mutex_;
  bool held_ = true;
};

// The part one thread plays: members marked TUVO_GUARDED_BY(role) are that thread's alone.
// Where a method of that thread begins, plays() says so; its helpers say
// TUVO_REQUIRES(role).
class TUVO_CAPABILITY("role") ThreadRole {
 public:
  explicit constexpr ThreadRole(const char* name) : name_(name) {}

  void plays() const TUVO_ASSERT_CAPABILITY(this) {
#if defined(TUVO_CHECK_THREADS)
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id taker{};
    if (owner_.compare_exchange_strong(taker, caller) || taker == caller) return;
    std::fprintf(stderr, "%s: called on a thread that does not play this role\n", name_);
    std::abort();
#endif
  }

 private:
  [[maybe_unused]] const char* name_;
  mutable std::atomic<std::thread::id> owner_{};
};

}  // namespace tuvo::threads
