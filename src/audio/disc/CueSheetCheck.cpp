// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/disc/CueSheetCheck.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tuvo::audio {
namespace {

// The commands of a cue sheet, as CDRWIN, EAC and the CD-Text extensions write them.
constexpr std::array<std::string_view, 22> kCommands = {
    "ARRANGER",   "CATALOG", "CDTEXTFILE", "COMPOSER",  "DISC_ID", "FILE",   "FLAGS", "GENRE",
    "INDEX",      "ISRC",    "MESSAGE",    "PERFORMER", "POSTGAP", "PREGAP", "REM",   "SIZE_INFO",
    "SONGWRITER", "TITLE",   "TOC_INFO1",  "TOC_INFO2", "TRACK",   "UPC_EAN"};

// The word as it may be shown: printable ASCII only, at most 20 characters.
std::string shown(std::string_view word) {
  std::string text;
  // Bytes outside printable ASCII become a question mark one by one, so a two-byte character shows
  // as two of them.
  for (char c : word.substr(0, 20)) text += (c >= 0x20 && c < 0x7f) ? c : '?';
  // The dots come on top of the limit: a word of 25 characters is shown as 20 and "...".
  return word.size() > 20 ? text + "..." : text;
}

bool isNumber(std::string_view text, int most) {
  // Three digits at most keep the value within 999, so the sum below cannot overflow. Leading
  // zeros count as digits: "007" passes as 7, "0007" is refused.
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= most;
}

// mm:ss:ff, the sectors 0 to 74 and the seconds 0 to 59.
bool isTime(std::string_view text) {
  std::size_t first = text.find(':'), second = text.rfind(':');
  // No colon gives npos, a single one makes both searches meet. In "03:25:74" they are 2 and 5,
  // leaving "25" between them. With a third colon, the extra one lands in the middle field and
  // fails as a non-digit.
  if (first == std::string_view::npos || first == second) return false;
  return isNumber(text.substr(0, first), 999) &&
         isNumber(text.substr(first + 1, second - first - 1), 59) &&
         isNumber(text.substr(second + 1), 74);
}

// The next word of rest, taken off it.
std::string_view nextWord(std::string_view& rest) {
  // The carriage return counts as a blank, so lines ending in CR LF yield the same words as those
  // ending in LF.
  std::size_t start = rest.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) {
    rest = {};
    // A missing word comes back empty, which isNumber and isTime both refuse, so callers need no
    // separate test for it.
    return {};
  }
  rest.remove_prefix(start);
  std::string_view word = rest.substr(0, rest.find_first_of(" \t\r"));
  rest.remove_prefix(word.size());
  return word;
}

// What is wrong with a command's arguments, where a parser would trip on them: the numbers
// and times of TRACK, INDEX, PREGAP and POSTGAP.
std::optional<std::string> argumentProblem(const std::string& command, std::string_view rest) {
  if (command == "TRACK") {
    std::string_view number = nextWord(rest);
    // isNumber sets only the upper limit; the second test refuses numbers made of zeros alone,
    // such as "0" and "00".
    if (!isNumber(number, 99) || number.find_first_not_of('0') == std::string_view::npos)
      return "a track's number is 1 to 99 (\"" + shown(number) + "\")";
    // The kind only has to be there; its spelling is not checked.
    if (nextWord(rest).empty()) return "a track needs its kind (AUDIO, MODE1/2352...)";
  } else if (command == "INDEX") {
    std::string_view number = nextWord(rest);
    if (!isNumber(number, 99)) return "an index's number is 0 to 99 (\"" + shown(number) + "\")";
    std::string_view time = nextWord(rest);
    if (!isTime(time)) return "a time is mm:ss:ff (\"" + shown(time) + "\")";
  } else if (command == "PREGAP" || command == "POSTGAP") {
    std::string_view time = nextWord(rest);
    if (!isTime(time)) return "a time is mm:ss:ff (\"" + shown(time) + "\")";
  }
  return std::nullopt;
}

}  // namespace

diagnostics::Result<> checkCueSheet(const std::string& name, std::string_view text) {
  // A UTF-8 byte order mark would otherwise stick to the first word and make it an unknown
  // command.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool namesFile = false, namesTrack = false;
  int number = 0;
  for (std::size_t from = 0; from < text.size();) {
    // The last line may lack a newline: min turns npos into the text's size, and from then steps
    // past the end and stops the loop.
    std::size_t end = std::min(text.find('\n', from), text.size());
    std::string_view line = text.substr(from, end - from);
    from = end + 1;
    // Counted before blank lines are skipped, so the number in a message is the line's place in
    // the file.
    ++number;
    std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) continue;
    std::string_view rest = line.substr(start);
    std::string_view word = rest.substr(0, rest.find_first_of(" \t\r"));
    std::string command(word);
    // The cast matters: toupper is undefined for negative values, which bytes above 0x7F can have
    // as plain char. The word itself keeps its case for the message.
    for (char& c : command) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (std::find(kCommands.begin(), kCommands.end(), command) == kCommands.end()) {
      return diagnostics::problemWith(name + " line " + std::to_string(number),
                                      "not a cue sheet command (\"" + shown(word) + "\")");
    }
    if (auto problem = argumentProblem(command, rest.substr(word.size())))
      return diagnostics::problemWith(name + " line " + std::to_string(number), *problem);
    namesFile = namesFile || command == "FILE";
    namesTrack = namesTrack || command == "TRACK";
  }
  // An empty or blank text gets this far without a bad line and is refused here.
  if (!namesFile) return diagnostics::problemWith(name, "not a cue sheet (it names no FILE)");
  if (!namesTrack) return diagnostics::problemWith(name, "not a cue sheet (it names no TRACK)");
  return {};
}

}  // namespace tuvo::audio
