// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/diagnostics/Diagnostics.h"

#include <cstdio>
#include <memory>

#include "platform/threads/Mutex.h"

namespace tuvo::diagnostics {
namespace {

// Passes each problem to a single sink shared by the whole program and guarded by sinkMutex.
// Collected puts its own sink in place while it lives and restores the former one when it ends, so
// nested ones must end in reverse order.
threads::Mutex sinkMutex;
Sink& currentSink() TUVO_REQUIRES(sinkMutex) {
  static Sink sink;
  return sink;
}

void writeToStandardError(const Problem& problem) {
  std::fprintf(stderr, "%s\n", lineOf(problem).c_str());
}

}  // namespace

std::string lineOf(const Problem& problem) {
  std::string line = "tuvo32: ";
  if (!problem.where.empty()) line += problem.where + ": ";
  return line + problem.what;
}

Sink standardError() {
  return writeToStandardError;
}

void report(const Problem& problem) {
  threads::Lock lock(sinkMutex);
  // The lock is held through the sink's call, so setSink waits for a call under way, and a sink
  // that called setSink would be locking the same mutex again.
  const Sink& sink = currentSink();
  if (sink) {
    sink(problem);
  } else {
    writeToStandardError(problem);
  }
}

Sink setSink(Sink sink) {
  threads::Lock lock(sinkMutex);
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

struct Collected::Shared {
  mutable threads::Mutex mutex;
  std::vector<Problem> problems TUVO_GUARDED_BY(mutex);
};

Collected::Collected() : shared_(std::make_shared<Shared>()) {
  // The sink holds its own share of the list, so a copy of it that outlives this object still has
  // somewhere to write.
  previous_ = setSink([shared = shared_](const Problem& problem) {
    threads::Lock lock(shared->mutex);
    shared->problems.push_back(problem);
  });
}

Collected::~Collected() {
  setSink(std::move(previous_));
}

std::vector<Problem> Collected::problems() const {
  threads::Lock lock(shared_->mutex);
  return shared_->problems;
}

std::string Collected::text() const {
  std::string text;
  for (const Problem& problem : problems()) text += lineOf(problem) + "\n";
  return text;
}

}  // namespace tuvo::diagnostics
