// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two catalogue files of one folder: TUVO.DAT holds the settings, the first title set, the
// programs and the time tables; TUVO.DA2 the second title set and the marks. Each read is one
// access to one file; the values of one action are written with one replace of the file.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/CatalogueValues.h"
#include "catalogue/DiscEntry.h"
#include "platform/ini/PrivateProfile.h"

namespace tuvo::catalogue {

inline constexpr int kMainFile = 0;  // TUVO.DAT
inline constexpr int kSubFile = 1;   // TUVO.DA2

class Catalogue {
 public:
  // folder ends in "/"; it is made at the first write when missing.
  explicit Catalogue(std::string folder);

  const std::string& file(int index) const { return files_[std::size_t(index)]; }

  // The entry of the disc with this key and track count: titles (absent marker where none),
  // the program and the time table (absent marker when none) and the marks.
  DiscEntry readDiscEntry(const std::string& discKey, int trackCount);
  // A value of the [System] section of TUVO.DAT, "" when not there.
  std::string readSetting(const std::string& key);
  // Nothing when the key is not there at all; "" when it is there and empty.
  std::optional<std::string> readOptionalSetting(const std::string& key);
  // The same value by the catalogue's integer rule (-1 when it is none).
  int readIntegerSetting(const std::string& key);

  // The values of one action, written to one file with one replace. Throws WriteRefused or
  // UnsafeValue.
  void write(int fileIndex, const std::vector<tuvo::ini::Assignment>& values);

  tuvo::ini::PrivateProfile& profile() { return profile_; }

 private:
  std::string read(int fileIndex, const std::string& section, const std::string& key);

  std::string folder_;
  std::array<std::string, 2> files_;
  tuvo::ini::PrivateProfile profile_;
};

}  // namespace tuvo::catalogue
