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
#include <utility>
#include <vector>

namespace tuvo::testing {

// The processes of the tests' sound server: PulseAudio itself, or PipeWire's whole session
// (the daemon, its session manager and its pulse service, the bus aside), the first first.
// PipeWire is stopped whole, as a wedged or swapped-out sound system is: its daemon is not left
// running alone against a service that does not answer it.
inline std::vector<pid_t> testSoundServerProcesses() {
  const char* server = std::getenv("TUVO_TEST_SOUND_SERVER");
  std::vector<pid_t> pids;
  if (server && std::string(server) == "pipewire") {
    const char* runtime = std::getenv("TUVO_TEST_PIPEWIRE_RUNTIME");
    if (!runtime) return {};
    std::ifstream file(std::string(runtime) + "/pids");
    std::string line;
    std::getline(file, line);  // the session's bus
    while (std::getline(file, line)) {
      if (const pid_t pid = pid_t(std::atol(line.c_str())); pid > 0) pids.push_back(pid);
    }
    return pids;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime) return {};
  std::ifstream file(std::string(runtime) + "/pulse/pid");
  pid_t pid = -1;
  if (file >> pid && pid > 0) pids.push_back(pid);
  return pids;
}

// Whether every one of these processes still runs (a dead one not yet reaped counts as dead): a
// server that died in a test is told apart from one that only did not play.
inline bool allRunning(const std::vector<pid_t>& pids) {
  for (const pid_t pid : pids) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const auto state = line.rfind(')');  // the name may hold spaces and parentheses
    if (state == std::string::npos || line.compare(state, 3, ") Z") == 0) return false;
  }
  return !pids.empty();
}

class StoppedServer {
 public:
  explicit StoppedServer(std::vector<pid_t> pids) : pids_(std::move(pids)) {
    for (auto pid = pids_.rbegin(); pid != pids_.rend(); ++pid) ::kill(*pid, SIGSTOP);
  }
  ~StoppedServer() { resume(); }
  StoppedServer(const StoppedServer&) = delete;
  StoppedServer& operator=(const StoppedServer&) = delete;
  void resume() {
    for (const pid_t pid : pids_) ::kill(pid, SIGCONT);
    pids_.clear();
  }

 private:
  std::vector<pid_t> pids_;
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
