// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SessionBus.h"

#include <signal.h>

#include <cstdio>
#include <cstdlib>

namespace tuvo::testing {

SessionBus::SessionBus() {
  // dbus-daemon prints its address and pid, and goes on alone.
  FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
  if (!daemon) return;
  char address[512] = {}, pid[32] = {};
  // The address is read before the pid. Unless both lines arrive, pid_ stays -1 and address_
  // empty, so running() is false.
  bool started = fgets(address, sizeof address, daemon) && fgets(pid, sizeof pid, daemon);
  pclose(daemon);
  if (!started) return;
  pid_ = std::atoi(pid);
  address_ = address;
  while (!address_.empty() && (address_.back() == '\n' || address_.back() == ' '))
    address_.pop_back();
}

SessionBus::~SessionBus() {
  // Given -1, kill() would signal every process it is permitted to.
  if (pid_ <= 0) return;
  // A daemon left stopped by wedge() would not act on SIGTERM until continued.
  kill(pid_, SIGCONT);
  kill(pid_, SIGTERM);
}

void SessionBus::wedge() const {
  if (pid_ > 0) kill(pid_, SIGSTOP);
}

void SessionBus::release() const {
  if (pid_ > 0) kill(pid_, SIGCONT);
}

}  // namespace tuvo::testing
