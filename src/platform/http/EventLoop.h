// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An event loop for a program run from a shell (no display): what HttpClient needs to work.

#include <memory>

namespace tuvo::http {

class EventLoop {
 public:
  // Makes the program's core application when there is none yet.
  EventLoop(int& argc, char** argv);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  void run();  // until quit
  void quit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tuvo::http
