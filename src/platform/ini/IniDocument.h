// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One INI file in memory, as lines: the sections and keys of the catalogue format, with every
// line it does not understand kept byte for byte.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tuvo::ini {

class IniDocument {
 public:
  static IniDocument parse(std::string_view bytes);

  // The raw text after the key's equals sign (untrimmed), from the first section and the first
  // key that match without regard to ASCII case; nothing when either is missing.
  std::optional<std::string_view> find(std::string_view section, std::string_view key) const;

  // Replaces the first matching key's line, or adds "key=value" at the end of the first
  // matching section, or adds the section at the end of the document.
  void set(std::string_view section, std::string_view key, std::string_view value);

  std::string serialize() const;

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n", or "" for a last line without an end
  };
  struct Section {
    Line header;
    std::vector<Line> lines;
  };

  static void appendLine(std::vector<Line>& lines, std::string text, std::size_t at);
  Line* lastLineOfDocument();

  std::vector<Line> preamble_;
  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> firstSectionByName_;  // lower-case name
};

// Drops blanks and tabs at both ends.
std::string_view trimBlanks(std::string_view text);

// ASCII-only lower case, the way section and key names are compared.
std::string asciiLower(std::string_view text);

}  // namespace tuvo::ini
