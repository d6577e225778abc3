// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's home, data and cache folders, as the XDG rules give them.
#include "platform/xdg/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tuvo::xdg {

namespace {
std::string absoluteOr(const char* variable, const std::string& fallback) {
  const char* value = std::getenv(variable);
  return value && value[0] == '/' ? std::string(value) : fallback;
}
}  // namespace

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return "/";
}

std::string dataHome() {
  return absoluteOr("XDG_DATA_HOME", homeFolder() + "/.local/share");
}

std::string cacheHome() {
  return absoluteOr("XDG_CACHE_HOME", homeFolder() + "/.cache");
}

}  // namespace tuvo::xdg
