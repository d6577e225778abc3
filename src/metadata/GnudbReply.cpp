// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// gnudb's answers to a query and a read.
#include "metadata/GnudbReply.h"

#include <sstream>

namespace tuvo::metadata {

// The status line is taken off first, so the later reads of a list see only its matches. Only the
// category and the disc id are kept; the rest of a match's line is ignored.
GnudbQueryReply readGnudbQueryReply(const std::string& body) {
  GnudbQueryReply reply;
  std::istringstream lines(body);
  std::string line;
  std::getline(lines, line);
  if (line.rfind("200 ", 0) == 0) {
    std::istringstream words(line.substr(4));
    std::string category, id;
    words >> category >> id;
    reply.matches.emplace_back(category, id);
  } else if (line.rfind("210", 0) == 0 || line.rfind("211", 0) == 0) {
    // The list also ends where the body does, so one cut short still gives the matches that
    // arrived.
    while (std::getline(lines, line) && line.rfind(".", 0) != 0) {
      std::istringstream words(line);
      std::string category, id;
      words >> category >> id;
      if (!id.empty()) reply.matches.emplace_back(category, id);
    }
  } else if (line.rfind("202", 0) != 0) {
    reply.problem = line;
  }
  return reply;
}

std::optional<std::string> entryOfGnudbRead(const std::string& body) {
  if (body.rfind("210", 0) != 0) return std::nullopt;
  std::size_t start = body.find('\n');
  if (start == std::string::npos) return std::string();
  std::string entry = body.substr(start + 1);
  std::size_t end = entry.find("\n.");
  // The newline before the "." stays, so the entry's last line is still ended: "A\n.\n" becomes
  // "A\n".
  if (end != std::string::npos) entry.resize(end + 1);
  return entry;
}

}  // namespace tuvo::metadata
