// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A whole title set as "登録" stores it: the same values in the same order, whoever stores it.
#include "catalogue/TitleSetStore.h"

#include "catalogue/CatalogueValues.h"

namespace tuvo::catalogue {

std::vector<tuvo::ini::Assignment> titleSetValues(const std::string& discKey,
                                                  const TitleSet& titles, int trackCount,
                                                  const std::string& timeTable) {
  std::vector<tuvo::ini::Assignment> values{{discKey, "Title", titles.entry(0)},
                                            {discKey, "AR", titles.entry(trackCount + 1)}};
  for (int track = 1; track <= trackCount; ++track) {
    values.push_back({discKey, twoDigits(track), titles.entry(track)});
  }
  if (!timeTable.empty()) values.push_back({discKey, "TM", timeTable});
  return values;
}

}  // namespace tuvo::catalogue
