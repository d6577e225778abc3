// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where titles are looked up: the settings from the environment and the catalogue.
#include "metadata/LookupSettings.h"

#include <cstdlib>
#include <sstream>

#include "platform/xdg/UserFolders.h"

namespace tuvo::metadata {
namespace {

// The variable when it is set, even empty; else the catalogue's key when it is there, even
// empty; else the fallback.
std::string setting(
    const char* variable, const std::string& systemKey,
    const std::function<std::optional<std::string>(const std::string&)>& systemValue,
    const std::string& fallback) {
  if (const char* value = std::getenv(variable)) return value;
  std::optional<std::string> stored = systemValue ? systemValue(systemKey) : std::nullopt;
  return stored.value_or(fallback);
}

}  // namespace

LookupSettings lookupSettings(
    const std::function<std::optional<std::string>(const std::string&)>& systemValue) {
  LookupSettings settings;
  settings.cddbUrl =
      setting("TUVO_CDDB_URL", "CddbUrl", systemValue, "https://gnudb.gnudb.org/~cddb/cddb.cgi");
  // gnudb wants some address in its greeting: an empty one is no choice of the user's.
  settings.cddbEmail = setting("TUVO_CDDB_EMAIL", "CddbEmail", systemValue, "");
  if (settings.cddbEmail.empty()) settings.cddbEmail = "tuvo32@localhost";
  settings.musicBrainzUrl =
      setting("TUVO_MUSICBRAINZ_URL", "MusicBrainzUrl", systemValue, "https://musicbrainz.org");
  settings.coverArtUrl =
      setting("TUVO_COVERART_URL", "CoverArtUrl", systemValue, "https://coverartarchive.org");
  // Off unless asked for: the player goes to the network only when the user looks a disc up.
  settings.lookUpOnLoad = setting("TUVO_LOOKUP_ON_LOAD", "LookupOnLoad", systemValue, "0") == "1";
  settings.cddbFolders.push_back(tuvo::xdg::homeFolder() + "/.cddb");
  std::stringstream folders(setting("TUVO_CDDB_DIRS", "CddbDirs", systemValue, ""));
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty()) settings.cddbFolders.push_back(folder);
  }
  settings.cacheFolder = tuvo::xdg::cacheHome() + "/tuvo32/cddb";
  return settings;
}

}  // namespace tuvo::metadata
