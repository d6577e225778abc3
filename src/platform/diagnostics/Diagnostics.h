// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One voice for the problems the program meets on its own (a drive that cannot be opened, a
// scratch played as silence, a sound server gone): each is said once, with what it concerns and
// how bad it is, to the reporter main makes and hands to whatever may meet one. The program's
// reporter writes a line each to standard error: "tuvo32: <where>: <what>"; a test hands in one
// that collects. Any thread may say a problem.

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

// A problem in a line of its own: "<where>: <what>", or what alone.
std::string describe(const Problem& problem);
// The line standard error shows for a problem, without its newline.
std::string lineOf(const Problem& problem);

// Where problems are said. One problem at a time reaches report(), from any thread.
class Reporter {
 public:
  virtual ~Reporter() = default;
  virtual void report(const Problem& problem) = 0;
  void note(std::string where, std::string what) {
    report({Severity::Note, std::move(where), std::move(what)});
  }
  void warn(std::string where, std::string what) {
    report({Severity::Warning, std::move(where), std::move(what)});
  }
  void error(std::string where, std::string what) {
    report({Severity::Error, std::move(where), std::move(what)});
  }
};

// Each problem on standard error, a line as lineOf gives it. It holds nothing: one serves all.
Reporter& standardError();

// Keeps the problems it is told: for tests.
class Collected : public Reporter {
 public:
  Collected();
  ~Collected() override;
  Collected(const Collected&) = delete;
  Collected& operator=(const Collected&) = delete;

  void report(const Problem& problem) override;
  std::vector<Problem> problems() const;
  // The problems as standard error would have shown them, a line each.
  std::string text() const;

 private:
  struct Shared;
  std::unique_ptr<Shared> shared_;
};

}  // namespace tuvo::diagnostics
