// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// TUVO.DAT and TUVO.DA2: reading a disc's entry and writing values in batches.
#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueFolder.h"
#include "catalogue/CatalogueRules.h"
#include "platform/text/Cp932.h"

namespace tuvo::catalogue {

// Maps disc entries and settings onto two profile files, chosen by file index. Reads go through
// profile_ with a default for missing keys; a write first makes sure the folder exists, then hands
// over its whole batch in one call.
Catalogue::Catalogue(std::string folder)
    : folder_(std::move(folder)), files_{folder_ + "TUVO.DAT", folder_ + "TUVO.DA2"} {}

std::string Catalogue::read(int fileIndex, const std::string& section, const std::string& key) {
  return profile_.readString(file(fileIndex), section, key, tuvo::text::absentMarker());
}

DiscEntry Catalogue::readDiscEntry(const std::string& discKey, int trackCount) {
  DiscEntry entry;
  for (int set = 0; set <= 1; ++set) {
    // The set number doubles as the file index: set 0 comes from TUVO.DAT, set 1 from TUVO.DA2.
    TitleSet& titles = entry.titleSets[std::size_t(set)];
    titles.title = read(set, discKey, "Title");
    for (int track = 1; track <= trackCount; ++track) {
      // A missing title still adds the absent marker, so track n stays at index n - 1.
      titles.trackTitles.push_back(read(set, discKey, twoDigits(track)));
    }
    titles.artist = read(set, discKey, "AR");
  }
  for (int track = 1; track <= trackCount; ++track) {
    // Marks share the two-digit keys of this file's titles; the "x" section keeps them apart.
    entry.marks.push_back(read(kSubFile, discKey + "x", twoDigits(track)));
  }
  entry.program = read(kMainFile, discKey, "PR");
  entry.timeTable = read(kMainFile, discKey, "TM");
  return entry;
}

std::string Catalogue::readSetting(const std::string& key) {
  return profile_.readString(file(kMainFile), "System", key, "");
}

std::optional<std::string> Catalogue::readOptionalSetting(const std::string& key) {
  return profile_.readOptionalString(file(kMainFile), "System", key);
}

int Catalogue::readIntegerSetting(const std::string& key) {
  // A missing key reads as "" and so gives -1, the same as a stored "-1".
  return catalogueInteger(readSetting(key));
}

void Catalogue::write(int fileIndex, const std::vector<tuvo::ini::Assignment>& values) {
  const std::string& path = file(fileIndex);
  if (!createFolder(folder_)) throw tuvo::ini::WriteRefused(path);
  profile_.writeStrings(path, values);
}

}  // namespace tuvo::catalogue
