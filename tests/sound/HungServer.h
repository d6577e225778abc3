// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test run's sound server stopped (SIGSTOP) as a wedged or swapped-out server is: its
// socket still accepts, and nothing answers. Given back (SIGCONT) when the test is done with
// it, whatever happened in between.
#include <signal.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "sound/AnsweringServer.h"

namespace tuvo::testing {

// The process that answers the tests' PulseAudio protocol: PulseAudio itself, or PipeWire's
// pulse service (the last of the session's processes the run started).
inline pid_t testSoundServer() {
  if (onPipeWire()) {
    const char* runtime = std::getenv("TUVO_TEST_PIPEWIRE_RUNTIME");
    if (!runtime) return -1;
    std::ifstream file(std::string(runtime) + "/pids");
    std::string line;
    pid_t last = -1;
    while (std::getline(file, line)) last = pid_t(std::atol(line.c_str()));
    return last;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime) return -1;
  std::ifstream file(std::string(runtime) + "/pulse/pid");
  pid_t pid = -1;
  file >> pid;
  return pid;
}

// Whether the process still runs (a dead one not yet reaped counts as dead): a server that died
// in a test is told apart from one that only did not play.
inline bool stillRuns(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto state = line.rfind(')');  // the name may hold spaces and parentheses
  return state != std::string::npos && line.compare(state, 3, ") Z") != 0;
}

class StoppedServer {
 public:
  explicit StoppedServer(pid_t pid) : pid_(pid) {
    if (pid_ > 0) ::kill(pid_, SIGSTOP);
  }
  ~StoppedServer() { resume(); }
  StoppedServer(const StoppedServer&) = delete;
  StoppedServer& operator=(const StoppedServer&) = delete;
  void resume() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
    pid_ = -1;
  }

 private:
  pid_t pid_;
};

// A socket where a sound server would be, which takes connections and never answers: a
// network server gone quiet.
class SilentSocket {
 public:
  explicit SilentSocket(const std::string& path) : path_(path) {
    fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 16) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~SilentSocket() {
    if (fd_ >= 0) ::close(fd_);
    ::unlink(path_.c_str());
  }
  SilentSocket(const SilentSocket&) = delete;
  SilentSocket& operator=(const SilentSocket&) = delete;
  bool ok() const { return fd_ >= 0; }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace tuvo::testing
