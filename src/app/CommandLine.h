// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: tuvo32 [DRIVE] [--catalogue DIR] [--help] [--version].

#include <optional>
#include <string>
#include <vector>

#include "platform/diagnostics/Result.h"

namespace tuvo::app {

struct CommandLine {
  std::optional<std::string> drive;        // the drive setting, URIs already turned into paths
  std::vector<std::string> discArguments;  // the drives, images and URIs as they were given
  std::vector<std::string> notOpened;      // why each of the others given is not opened
  std::optional<std::string> catalogueFolder;
  bool help = false;
  bool version = false;
  bool lookup = false;          // --lookup: print the disc's titles from every source
  std::optional<int> storeSet;  // --store 1|2: and store the first into that title set
  // What Qt itself takes (-platform, -display, -session a session manager restarts us with).
  std::vector<std::string> toolkitArguments;
};

// The arguments after the program's name; refused, the problem in one line without the
// program's name.
diagnostics::Result<CommandLine> parseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
std::string usageText();

}  // namespace tuvo::app
