// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands a device was given, in order, where one is handed to it: the tests read what the
// player asked of the device here.

#include <string>
#include <vector>

#include "audio/device/Mci.h"

namespace tuvo::audio {

class CommandLog {
 public:
  void add(const Command& command) { commands_.push_back(command); }
  void clear() { commands_.clear(); }
  const std::vector<Command>& commands() const { return commands_; }
  // "status position", "play from 00000003", ...
  std::vector<std::string> described() const {
    std::vector<std::string> texts;
    for (const Command& command : commands_) texts.push_back(describe(command));
    return texts;
  }

 private:
  std::vector<Command> commands_;
};

}  // namespace tuvo::audio
