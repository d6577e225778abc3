// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real player as a separate process: started with arguments and changes to the
// environment, its output kept in files, its signals and its end awaited.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace tuvo::testing {

inline const std::string kProgram = TUVO_BINARY_DIR "/tuvo32";

struct Finished {
  int exitStatus = -1;  // -1: ended by a signal or still running at the deadline
  std::string out;
  std::string err;
};

class RunningProgram {
 public:
  // Starts the program with args, its output going to files in folder (standard output to
  // outPath when one is given), in an environment of the test's own (home and XDG folders in
  // folder, no session bus, the disc databases off); environment changes are "NAME=value" to
  // set and "NAME" to remove.
  RunningProgram(const TempFolder& folder, const std::vector<std::string>& args,
                 const std::vector<std::string>& environmentChanges = {}, std::string outPath = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // True once the program has put its handler on signal: then it is up and listening.
  bool catches(int signal, std::chrono::seconds within) const;
  void send(int signal) const;
  pid_t pid() const { return pid_; }
  // What it wrote to standard error so far.
  std::string errorsSoFar() const;
  Finished wait(std::chrono::seconds within);

 private:
  std::string outPath_;
  std::string errPath_;
  pid_t pid_ = -1;
};

}  // namespace tuvo::testing
