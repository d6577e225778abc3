// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into a call on the
// event loop, where the program may store what it must before it goes.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace tuvo::widgets {

class TerminationWatch {
 public:
  explicit TerminationWatch(std::function<void()> handler);
  ~TerminationWatch();
  TerminationWatch(const TerminationWatch&) = delete;
  TerminationWatch& operator=(const TerminationWatch&) = delete;

 private:
  void drain();

  std::function<void()> handler_;
  int pipe_[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tuvo::widgets
