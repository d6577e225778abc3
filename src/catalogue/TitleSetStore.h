// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole title set stored for a disc as the title editor stores it: the disc's title, its
// artist and every track's title in one write to the set's file, and, for the first set, the
// disc's time table when none is stored.

#include <string>
#include <vector>

#include "platform/ini/PrivateProfile.h"

struct StoredTitleSet {
  std::string title;                     // code page 932
  std::string artist;                    // code page 932
  std::vector<std::string> trackTitles;  // code page 932, track 1 first; empty: left as it is
};

// The values written, in the order they were written. Throws WriteRefused or UnsafeValue.
std::vector<tuvo::ini::Assignment> storeTitleSet(tuvo::ini::PrivateProfile& profile,
                                                 const std::string& file,
                                                 const std::string& discKey,
                                                 const StoredTitleSet& titles,
                                                 const std::string& timeTable);
