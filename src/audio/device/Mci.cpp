// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The original CD audio device's command set: its commands described for logs.
#include "audio/device/Mci.h"

#include <cstdio>

namespace tuvo::audio {

// Turns a command into the short text that logs and test failures show. The parameter appears only
// for the commands that use it: formats and track numbers in decimal, a start of play as eight hex
// digits.
std::string describe(const Command& command) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "%08X", command.param);
  switch (command.op) {
    case Op::Open:
      return "open";
    case Op::Close:
      return "close";
    case Op::GetDevCapsCanEject:
      return "capability can eject";
    case Op::SetTimeFormat:
      return "set time format " + std::to_string(command.param);
    case Op::StatusNumberOfTracks:
      return "status number of tracks";
    case Op::StatusLength:
      return "status length";
    case Op::StatusTrackLength:
      return "status length track " + std::to_string(command.param);
    case Op::StatusMode:
      return "status mode";
    case Op::StatusPosition:
      return "status position";
    case Op::Play:
      // The flag tells a start at 0 from no start at all: "play from 00000000" against plain
      // "play".
      return command.hasFrom ? std::string("play from ") + hex : "play";
    case Op::Stop:
      return "stop";
    case Op::Pause:
      return "pause";
    case Op::Resume:
      return "resume";
    case Op::SetDoorOpen:
      return "set door open";
  }
  // Every enumerator returns above; only a value outside the enumeration gets here.
  return "?";
}

}  // namespace tuvo::audio
