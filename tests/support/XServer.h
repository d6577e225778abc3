// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An X server of the test's own (Xvfb) for the real program's window, and the mouse on it
// (xdotool), as a user meets the program.

#include <sys/types.h>

#include <string>
#include <vector>

namespace tuvo::testing {

class XServer {
 public:
  // Starts Xvfb on a free display; running() is false when it could not.
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool running() const { return !display_.empty(); }
  const std::string& display() const { return display_; }  // ":3"

  // The visible window of process pid, waiting for it up to 20 s; "" when none comes.
  std::string windowOf(pid_t pid) const;
  // The windows shown on the screen, from the bottom to the top, as xdotool names them.
  std::vector<std::string> stackingOrder() const;
  // A click of the left button at (x, y) of the window.
  bool click(const std::string& window, int x, int y) const;

 private:
  std::string run(const std::string& command) const;

  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace tuvo::testing
