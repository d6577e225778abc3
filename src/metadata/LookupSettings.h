// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where titles are looked up: the disc databases' addresses, the local CDDB folders and our own
// cache of every answer. Each comes from its environment variable, else the catalogue's
// [System] section, else its default; an address set empty, in either place, turns that
// database off.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tuvo::metadata {

struct LookupSettings {
  std::string cddbUrl;                   // a cddb.cgi (gnudb's by default)
  std::string cddbEmail;                 // the "hello" gnudb asks for
  std::string musicBrainzUrl;            // the web service's base URL
  std::string coverArtUrl;               // the Cover Art Archive's
  bool lookUpOnLoad = false;             // a disc with no titles stored is looked up as it loads
  std::vector<std::string> cddbFolders;  // ~/.cddb, then the ones the user names
  std::string cacheFolder;               // $XDG_CACHE_HOME/tuvo32/cddb
  std::chrono::milliseconds timeout{15000};
};

// systemValue reads a key of the catalogue's [System] section (nothing when it is not there).
LookupSettings lookupSettings(
    const std::function<std::optional<std::string>(const std::string&)>& systemValue);

}  // namespace tuvo::metadata
