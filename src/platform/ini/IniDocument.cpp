// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An INI file's text as the private-profile functions read and rewrite it.
#include "platform/ini/IniDocument.h"

#include <algorithm>

namespace tuvo::ini {
namespace {

// Holds an INI text as lines that each keep their own ending, so that parse followed by serialize
// gives back the same bytes and set disturbs little else. Lines before the first section header go
// to the preamble, the rest to the section they follow. firstSectionByName_ maps a lower-cased
// name to an index in sections_; find and set both go through it, so a repeated section stays in
// the text but only its first occurrence is searched or changed.
constexpr std::string_view kLineEnd = "\r\n";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// The name between the brackets of a section line, or nothing when the line is no section line.
std::optional<std::string_view> sectionName(std::string_view line) {
  std::string_view text = trimBlanks(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  text.remove_prefix(1);
  std::size_t close = text.find(']');
  // Without a closing bracket, close is npos and substr takes the rest: "[Disc" names Disc.
  // Anything after the first bracket is ignored.
  return trimBlanks(text.substr(0, close));
}

bool isComment(std::string_view line) {
  std::string_view text = trimBlanks(line);
  return !text.empty() && (text.front() == ';' || text.front() == '#');
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal is given no end for b. Bytes outside A to Z
  // must match exactly.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// For a key line: the position of its equals sign, when the key before it is the one sought.
std::optional<std::size_t> matchKey(std::string_view line, std::string_view key) {
  if (isComment(line)) return std::nullopt;
  // The first equals sign divides the line, so "a=b=c" is key a with value "b=c".
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  if (!equalsIgnoringAsciiCase(trimBlanks(line.substr(0, equals)), key)) return std::nullopt;
  return equals;
}

}  // namespace

// Narrows the view without copying, so the result is valid only as long as the text behind it.
std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

IniDocument IniDocument::parse(std::string_view bytes) {
  IniDocument doc;
  std::vector<Line>* current = &doc.preamble_;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t newline = bytes.find('\n', start);
    Line line;
    // A last line without a newline keeps an empty ending, which set looks for before it adds
    // anything after it.
    if (newline == std::string_view::npos) {
      line.text = std::string(bytes.substr(start));
      start = bytes.size();
    } else {
      std::size_t end = newline;
      // The test of end against start keeps the look back within this line; an empty line at the
      // very start would otherwise read before the buffer.
      bool crlf = end > start && bytes[end - 1] == '\r';
      if (crlf) --end;
      line.text = std::string(bytes.substr(start, end - start));
      line.ending = crlf ? "\r\n" : "\n";
      start = newline + 1;
    }
    if (auto name = sectionName(line.text)) {
      // try_emplace leaves an earlier section of the same name in place. It must come before the
      // push_back, while size() is still the new section's index, and before line is moved, since
      // name is a view into its text.
      doc.firstSectionByName_.try_emplace(asciiLower(*name), doc.sections_.size());
      doc.sections_.push_back(Section{std::move(line), {}});
      // Taken again for each section, because push_back may move the earlier ones in memory.
      current = &doc.sections_.back().lines;
    } else {
      current->push_back(std::move(line));
    }
  }
  return doc;
}

std::optional<std::string_view> IniDocument::find(std::string_view section,
                                                  std::string_view key) const {
  auto found = firstSectionByName_.find(asciiLower(trimBlanks(section)));
  if (found == firstSectionByName_.end()) return std::nullopt;
  std::string_view wantedKey = trimBlanks(key);
  for (const Line& line : sections_[found->second].lines) {
    if (auto equals = matchKey(line.text, wantedKey)) {
      // The value is given as written, blanks included: "Vol = 5" gives " 5". The view points into
      // the stored line, so it must not be used after set rewrites that line.
      return std::string_view(line.text).substr(*equals + 1);
    }
  }
  return std::nullopt;
}

IniDocument::Line* IniDocument::lastLineOfDocument() {
  if (!sections_.empty()) {
    Section& last = sections_.back();
    return last.lines.empty() ? &last.header : &last.lines.back();
  }
  // Null only for a document with no lines at all.
  return preamble_.empty() ? nullptr : &preamble_.back();
}

void IniDocument::appendLine(std::vector<Line>& lines, std::string text, std::size_t at) {
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
               Line{std::move(text), std::string(kLineEnd)});
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string wantedKey(trimBlanks(key));
  std::string keyLine = wantedKey + "=" + std::string(value);
  auto found = firstSectionByName_.find(asciiLower(trimBlanks(section)));
  if (found == firstSectionByName_.end()) {
    // A line that ended the file without a line end gets one before anything follows it.
    if (Line* last = lastLineOfDocument(); last && last->ending.empty()) last->ending = kLineEnd;
    // The index is the size before the push_back below, so the two must stay in this order.
    firstSectionByName_.emplace(asciiLower(trimBlanks(section)), sections_.size());
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "[" + std::string(...).
    std::string header(1, '[');
    header.append(trimBlanks(section)).push_back(']');
    Section added{Line{std::move(header), std::string(kLineEnd)}, {}};
    appendLine(added.lines, std::move(keyLine), 0);
    sections_.push_back(std::move(added));
    return;
  }
  Section& target = sections_[found->second];
  std::size_t insertAt = 0;
  for (std::size_t i = 0; i < target.lines.size(); ++i) {
    Line& line = target.lines[i];
    if (matchKey(line.text, wantedKey)) {
      // The whole line is replaced, so the key takes the caller's spelling and the ending becomes
      // CRLF even where it was a bare newline.
      line.text = std::move(keyLine);
      line.ending = kLineEnd;
      return;
    }
    // Ends up just past the last line that isn't blank: for "a=1" and two blank lines it is 1, and
    // 0 means directly under the header.
    if (!trimBlanks(line.text).empty()) insertAt = i + 1;
  }
  // The new key follows the section's last line, ahead of any blank lines that close it.
  Line& before = insertAt == 0 ? target.header : target.lines[insertAt - 1];
  // Without an ending here the new key would run on from the old line, as in "a=1b=2".
  if (before.ending.empty()) before.ending = kLineEnd;
  appendLine(target.lines, std::move(keyLine), insertAt);
}

std::string IniDocument::serialize() const {
  std::string out;
  auto put = [&out](const Line& line) {
    out += line.text;
    out += line.ending;
  };
  for (const Line& line : preamble_) put(line);
  for (const Section& section : sections_) {
    put(section.header);
    for (const Line& line : section.lines) put(line);
  }
  return out;
}

}  // namespace tuvo::ini
