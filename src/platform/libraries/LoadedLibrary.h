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

// Loads the library and fills a table of the functions the program calls from it:
// bindAll(library, table) binds each, and says the first that is missing.
template <typename Table, typename BindAll>
diagnostics::Result<Table> loadFunctions(const std::string& name, BindAll bindAll) {
  auto library = LoadedLibrary::load(name);
  if (!library) return library.problem();
  Table table;
  if (auto bound = bindAll(*library, table); !bound) return bound.problem();
  return table;
}

}  // namespace tuvo::libraries

// A table's functions are named once, in a list macro (F(name) F(name) ...): each a member
// `name`, of the function's own type, declared with TUVO_LOADED_FUNCTION, and bound within
// bindAll (whose parameters are `library` and `table`) with TUVO_BIND_LOADED_FUNCTION.
#define TUVO_LOADED_FUNCTION(name) decltype(&::name) name = nullptr;
#define TUVO_BIND_LOADED_FUNCTION(name) \
  if (auto bound = library.bind(#name, table.name); !bound) return bound.problem();
