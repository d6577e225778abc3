// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One voice for the problems the program meets on its own (a drive that cannot be opened, a
// scratch played as silence, a sound server gone): each is said once, with what it concerns and
// how bad it is, to the sink main hands in. Unless one is handed in, that is standard error, a
// line each: "tuvo32: <where>: <what>". Any thread may say a problem.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tuvo::diagnostics {

enum class Severity {
  Note,     // worth knowing: the sound is back, a sheet's mistake worked round
  Warning,  // something does not work as asked, and the program goes on without it
  Error,    // the program cannot do what it was started for
};

struct Problem {
  Severity severity = Severity::Warning;
  std::string where;  // the drive, file or part it concerns; empty when it concerns no one thing
  std::string what;
};

using Sink = std::function<void(const Problem&)>;

// Says a problem to the sink (one problem at a time: the sink is not called from two threads at
// once, and must not say a problem itself).
void report(const Problem& problem);
inline void note(std::string where, std::string what) {
  report({Severity::Note, std::move(where), std::move(what)});
}
inline void warn(std::string where, std::string what) {
  report({Severity::Warning, std::move(where), std::move(what)});
}

// The line standard error shows for a problem, without its newline.
std::string lineOf(const Problem& problem);
// Writes each problem to standard error as lineOf gives it.
Sink standardError();
// Where problems go from now on; an empty sink sends them to standard error. Gives back the
// sink it replaces.
Sink setSink(Sink sink);

// Keeps the problems said while it lives, instead of passing them on: for tests.
class Collected {
 public:
  Collected();
  ~Collected();
  Collected(const Collected&) = delete;
  Collected& operator=(const Collected&) = delete;

  std::vector<Problem> problems() const;
  // The problems as standard error would have shown them, a line each.
  std::string text() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  Sink previous_;
};

}  // namespace tuvo::diagnostics
