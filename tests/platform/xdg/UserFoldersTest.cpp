// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's folders from the environment, as the XDG rules give them.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/xdg/UserFolders.h"

namespace tuvo::xdg {
namespace {

// Sets or unsets variables for one test and puts them back after it.
class Environment {
 public:
  // Runs even when a fatal assertion leaves the test early. An empty optional means the variable
  // did not exist, so it is removed rather than set to an empty string.
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first call for a name saves the old value. The test that changes HOME twice would
    // otherwise put back its own first setting.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      // Copied into a string at once, because setenv and unsetenv below may invalidate the pointer
      // from getenv.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(UserFolders, AbsoluteVariablesWinRelativeOnesAreIgnored) {
  const struct {
    std::optional<std::string> data, cache;
    std::string dataHome, cacheHome;
  } cases[] = {
      {std::nullopt, std::nullopt, "/home/u/.local/share", "/home/u/.cache"},
      {"/srv/data", "/srv/cache", "/srv/data", "/srv/cache"},
      {"relative/data", "", "/home/u/.local/share", "/home/u/.cache"},
  };
  for (const auto& c : cases) {
    // Made anew in each round, so one case's variables are put back before the next sets its own.
    Environment environment;
    environment.set("HOME", "/home/u");
    // An absent value unsets the variable, which differs from setting it empty. The cases expect
    // the default folder under HOME for an absent, an empty and a relative value alike.
    environment.set("XDG_DATA_HOME", c.data);
    environment.set("XDG_CACHE_HOME", c.cache);
    EXPECT_EQ(dataHome(), c.dataHome);
    EXPECT_EQ(cacheHome(), c.cacheHome);
  }
}

TEST(UserFolders, WithoutHomeThePasswordDatabaseSaysWhereHomeIs) {
  Environment environment;
  environment.set("HOME", std::nullopt);
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(homeFolder(), user->pw_dir);
  // An empty HOME must count as a missing one and lead to the password database too.
  environment.set("HOME", "");
  EXPECT_EQ(homeFolder(), user->pw_dir);
}

}  // namespace
}  // namespace tuvo::xdg
