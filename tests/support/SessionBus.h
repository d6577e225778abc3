// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session bus of the test's own (dbus-daemon), gone with the test; it can be wedged (stopped)
// as a swapped-out or hung bus is.

#include <sys/types.h>

#include <string>

namespace tuvo::testing {

class SessionBus {
 public:
  // Starts dbus-daemon; running() is false when it could not.
  SessionBus();
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  bool running() const { return !address_.empty(); }
  const std::string& address() const { return address_; }
  // "DBUS_SESSION_BUS_ADDRESS=..." for a program's environment.
  std::string environment() const { return "DBUS_SESSION_BUS_ADDRESS=" + address_; }
  // Stops the daemon where it is, and lets it go on.
  void wedge() const;
  void release() const;

 private:
  pid_t pid_ = -1;
  std::string address_;
};

}  // namespace tuvo::testing
