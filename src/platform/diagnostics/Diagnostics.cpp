// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/diagnostics/Diagnostics.h"

#include <cstdio>

#include "platform/threads/Mutex.h"

namespace tuvo::diagnostics {
namespace {

// Puts problems into words and delivers them, to stderr or into a list kept under a mutex. Both
// routes build their lines with lineOf, which puts a prefix on what describe gives, so collected
// text reads as stderr would. Severity is not part of the line.
class StandardError : public Reporter {
 public:
  void report(const Problem& problem) override {
    // One write a line, so that lines said at once from two threads do not mix.
    const std::string line = lineOf(problem) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
};

}  // namespace

std::string describe(const Problem& problem) {
  return problem.where.empty() ? problem.what : problem.where + ": " + problem.what;
}

std::string lineOf(const Problem& problem) {
  return "tuvo32: " + describe(problem);
}

Reporter& standardError() {
  static StandardError reporter;
  return reporter;
}

struct Collected::Shared {
  mutable threads::Mutex mutex;
  std::vector<Problem> problems TUVO_GUARDED_BY(mutex);
};

Collected::Collected() : shared_(std::make_unique<Shared>()) {}

// Defaulted here, where Shared is complete, because the unique_ptr has to delete it.
Collected::~Collected() = default;

void Collected::report(const Problem& problem) {
  threads::Lock lock(shared_->mutex);
  shared_->problems.push_back(problem);
}

std::vector<Problem> Collected::problems() const {
  threads::Lock lock(shared_->mutex);
  // The copy is made before the lock is let go, so text() walks its own list without holding the
  // mutex.
  return shared_->problems;
}

std::string Collected::text() const {
  std::string text;
  for (const Problem& problem : problems()) text += lineOf(problem) + "\n";
  return text;
}

}  // namespace tuvo::diagnostics
