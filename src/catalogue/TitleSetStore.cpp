// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue/TitleSetStore.h"

#include "catalogue/CatalogueValues.h"
#include "platform/text/Cp932.h"

std::vector<tuvo::ini::Assignment> storeTitleSet(tuvo::ini::PrivateProfile& profile,
                                                 const std::string& file,
                                                 const std::string& discKey,
                                                 const StoredTitleSet& titles,
                                                 const std::string& timeTable) {
  std::vector<tuvo::ini::Assignment> values;
  auto add = [&](const std::string& key, const std::string& value) {
    if (!value.empty()) values.push_back({discKey, key, value});
  };
  add("Title", titles.title);
  add("AR", titles.artist);
  for (std::size_t t = 0; t < titles.trackTitles.size(); ++t) {
    add(catalogue::twoDigits(int(t + 1)), titles.trackTitles[t]);
  }
  const std::string absent = tuvo::text::absentMarker();
  if (!timeTable.empty() && profile.readString(file, discKey, "TM", absent) == absent) {
    add("TM", timeTable);
  }
  if (!values.empty()) profile.writeStrings(file, values);
  return values;
}
