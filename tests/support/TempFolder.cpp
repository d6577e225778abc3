// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tuvo::testing {

// Makes a uniquely named folder that goes away with its object, and reads and writes whole files
// as plain bytes. mkdtemp fills in the X's in the pattern's own buffer, so path_ can be taken only
// after it.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tuvo-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

// A test may have taken the folder's write permission away, which would stop the removal. Errors
// go to a code, as a destructor must not throw.
TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string windowsText(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) {
    // The length is given because the literal holds a zero byte. "a\n" becomes FF FE 61 00 0D 00
    // 0A 00.
    if (c == '\n') bytes += std::string("\r\0", 2);
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

}  // namespace tuvo::testing
