// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an operation that can fail gives back: its value, or the problem that kept it from one
// (what, where, how bad). Result<> is an outcome with no value: done, or the problem.

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/diagnostics/Diagnostics.h"

namespace tuvo::diagnostics {

template <typename T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Problem problem) : state_(std::in_place_index<1>, std::move(problem)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only when ok().
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  // Only when not ok().
  const Problem& problem() const { return std::get<1>(state_); }

  // The value, or nothing: for a caller to whom the problem is no matter.
  std::optional<T> valueOrNothing() && {
    if (!ok()) return std::nullopt;
    return std::move(*this).value();
  }

 private:
  std::variant<T, Problem> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Problem problem) : problem_(std::move(problem)) {}

  bool ok() const { return !problem_; }
  explicit operator bool() const { return ok(); }
  // Only when not ok().
  const Problem& problem() const { return *problem_; }

 private:
  std::optional<Problem> problem_;
};

// A warning about `where` (a file, a drive; empty for nothing in particular).
inline Problem problemWith(std::string where, std::string what) {
  return Problem{Severity::Warning, std::move(where), std::move(what)};
}

}  // namespace tuvo::diagnostics
