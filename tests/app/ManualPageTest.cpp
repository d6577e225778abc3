// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page keeps up with the program: the options --help lists and the environment
// variables the sources read are all documented there, and it names no option that is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/CommandLine.h"

namespace tuvo::testing {
namespace {

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    found.insert((*it)[1].str());
  }
  return found;
}

const std::string& manualPage() {
  static const std::string page = fileText(TUVO_SOURCE_DIR "/data/tuvo32.1");
  return page;
}

TEST(ManualPage, NamesTheSameOptionsAsHelp) {
  // Long options only: Qt's single-dash options are the toolkit's.
  std::set<std::string> inHelp = matches(app::usageText(), std::regex(R"(--([a-z]+))"));
  std::set<std::string> inManual = matches(manualPage(), std::regex(R"(\\-\\-([a-z]+))"));
  EXPECT_EQ(inHelp, inManual);
  EXPECT_TRUE(inHelp.count("lookup") && inHelp.count("store") && inHelp.count("catalogue"));
}

TEST(ManualPage, NamesEveryVariableTheSourcesRead) {
  std::set<std::string> read;
  std::regex variable(R"re("(TUVO_[A-Z_]+)")re");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TUVO_SOURCE_DIR "/src")) {
    if (entry.is_regular_file()) read.merge(matches(fileText(entry.path()), variable));
  }
  ASSERT_FALSE(read.empty());
  for (const std::string& name : read) {
    SCOPED_TRACE(name);
    EXPECT_NE(manualPage().find(".B " + name), std::string::npos);
  }
}

}  // namespace
}  // namespace tuvo::testing
