// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder for one test's files, removed with everything in it when the test ends.

#include <string>

namespace tuvo::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
// ASCII text as Windows programs save it: UTF-16 little-endian with a byte-order mark, CRLF.
std::string windowsText(const std::string& ascii);

}  // namespace tuvo::testing
