// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole title set as the title editor's "登録" stores it, whoever stores it (the dialog or
// `tuvo32 --store`): one write to the set's file with the same values in the same order, so
// the bytes are the same either way.

#include <string>
#include <vector>

#include "catalogue/DiscEntry.h"
#include "platform/ini/PrivateProfile.h"

namespace tuvo::catalogue {

// The disc's title, its artist, every track's title (1 to trackCount, as the set holds them),
// and, when timeTable is not empty (the first set), the time table after them.
std::vector<tuvo::ini::Assignment> titleSetValues(const std::string& discKey,
                                                  const TitleSet& titles, int trackCount,
                                                  const std::string& timeTable);

}  // namespace tuvo::catalogue
