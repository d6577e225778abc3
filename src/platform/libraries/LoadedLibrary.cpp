// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/libraries/LoadedLibrary.h"

#include <dlfcn.h>

namespace tuvo::libraries {

diagnostics::Result<LoadedLibrary> LoadedLibrary::load(const std::string& name) {
  // Its symbols stay its own: nothing loaded later binds to them by chance.
  void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    // The loader's reason names the library.
    const char* why = dlerror();
    return diagnostics::problemWith("", why ? why : name + ": cannot be loaded");
  }
  return LoadedLibrary(name, handle);
}

void* LoadedLibrary::symbol(const char* symbolName) const {
  return dlsym(handle_, symbolName);
}

diagnostics::Problem LoadedLibrary::missing(const char* symbolName) const {
  return diagnostics::problemWith(name_, std::string("has no ") + symbolName);
}

}  // namespace tuvo::libraries
