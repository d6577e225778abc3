// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shared library loaded while the program runs, the first time something needs it, rather than
// with the program: a library of the system's by its name ("libpulse.so.0") or a module of the
// program's by its path. What the program starts without, a session that never needs it never
// loads, nor anything the library brings in turn. A library loaded stays loaded.

#include <string>

#include "platform/diagnostics/Result.h"

namespace tuvo::libraries {

class LoadedLibrary {
 public:
  // The library, with the libraries it needs in turn; the loader's reason when it cannot be.
  static diagnostics::Result<LoadedLibrary> load(const std::string& name);

  // Binds `function` to the library's function of that name; the problem says which is missing.
  template <typename Function>
  diagnostics::Result<> bind(const char* symbolName, Function*& function) const {
    void* address = symbol(symbolName);
    if (!address) return missing(symbolName);
    function = reinterpret_cast<Function*>(address);
    return {};
  }

  const std::string& name() const { return name_; }

 private:
  LoadedLibrary(std::string name, void* handle) : name_(std::move(name)), handle_(handle) {}
  void* symbol(const char* symbolName) const;
  diagnostics::Problem missing(const char* symbolName) const;

  std::string name_;
  void* handle_;  // never closed
};

}  // namespace tuvo::libraries
