// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RunningProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

// Launches the player with posix_spawn in an environment built from scratch, then follows it by
// its pid, its /proc status and its two output files. The constructor sets pid_, and catches, send
// and wait all rely on it. A wait that sees the end sets pid_ to -1, so the destructor has nothing
// left to kill; signals therefore have to be sent before that. After a wait that ran into its
// deadline the child is still held, and another wait may follow.
extern char** environ;

namespace tuvo::testing {
namespace {

// The result points into the strings' own buffers, so the vector passed in must stay alive and
// unchanged while it is used. The closing null marks the end of argv and of the environment.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& s : strings) result.push_back(s.data());
  result.push_back(nullptr);
  return result;
}

}  // namespace

RunningProgram::RunningProgram(const TempFolder& folder, const std::vector<std::string>& args,
                               const std::vector<std::string>& environmentChanges,
                               std::string outPath)
    : outPath_(outPath.empty() ? folder.file("stdout") : std::move(outPath)),
      errPath_(folder.file("stderr")) {
  // Only what a desktop session would pass that this run owns: its runtime folder and sound
  // server, the display, the language. The home, data and cache folders are the test's
  // own, there is no session bus, and the disc databases are off: the program reaches neither
  // the developer's files and bus nor the internet unless a test says so.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    std::string variable(*entry);
    std::string name = variable.substr(0, variable.find('='));
    for (const char* kept : {"PATH", "LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "XDG_RUNTIME_DIR",
                             "PULSE_SERVER", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                             "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"}) {
      if (name == kept) environment.push_back(variable);
    }
  }
  for (const std::string& own :
       {"HOME=" + folder.path(), "XDG_DATA_HOME=" + folder.path() + "/data",
        "XDG_CACHE_HOME=" + folder.path() + "/cache",
        "XDG_CONFIG_HOME=" + folder.path() + "/config",
        std::string("DBUS_SESSION_BUS_ADDRESS=disabled:"), std::string("TUVO_CDDB_URL="),
        std::string("TUVO_MUSICBRAINZ_URL=")}) {
    environment.push_back(own);
  }
  // Applied last, so a test can override both the kept variables and the run's own. The old entry
  // goes first, so the name is not there twice; "LANG" alone just drops it, "LANG=" leaves it set
  // but empty.
  for (const std::string& change : environmentChanges) {
    std::string name = change.substr(0, change.find('='));
    // The "=" is part of the match: without it a change to LANG would erase LANGUAGE as well.
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
    if (change.find('=') != std::string::npos) environment.push_back(change);
  }
  std::vector<std::string> argv{kProgram};
  argv.insert(argv.end(), args.begin(), args.end());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens both files itself before the program starts, and truncates what an earlier run
  // in the same folder left.
  posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn(&pid_, kProgram.c_str(), &actions, nullptr, pointers(argv).data(),
              pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
}

// SIGKILL cannot be caught, so the blocking waitpid comes back, and no zombie is left behind.
RunningProgram::~RunningProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool RunningProgram::catches(int signal, std::chrono::seconds within) const {
  auto deadline = std::chrono::steady_clock::now() + within;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      // SigCgt is a hexadecimal mask with bit n-1 for signal n: for SIGTERM, 15, the shift is 14
      // and the bit 0x4000. The file is opened anew each round because one reading shows one
      // moment only.
      if (line.rfind("SigCgt:", 0) == 0 &&
          (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1)) {
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void RunningProgram::send(int signal) const {
  kill(pid_, signal);
}

std::string RunningProgram::errorsSoFar() const {
  return readFile(errPath_);
}

// WNOHANG makes waitpid return 0 while the child runs. At the deadline the result is the default
// one, status -1 and no output, and pid_ is kept for the destructor.
Finished RunningProgram::wait(std::chrono::seconds within) {
  Finished finished;
  auto deadline = std::chrono::steady_clock::now() + within;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return finished;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
  if (WIFEXITED(status)) finished.exitStatus = WEXITSTATUS(status);
  // Reading /dev/full gives zero bytes without end, so readFile would never return.
  if (outPath_ != "/dev/full") finished.out = readFile(outPath_);
  finished.err = readFile(errPath_);
  return finished;
}

}  // namespace tuvo::testing
