#include "metadata/LookupSettings.h"

#include <cstdlib>
#include <sstream>

namespace metadata {
namespace {

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "/";
}

std::string setting(const char* variable, const std::string& systemKey,
                    const std::function<std::string(const std::string&)>& systemValue,
                    const std::string& fallback) {
  if (const char* value = std::getenv(variable)) return value;
  std::string stored = systemValue ? systemValue(systemKey) : std::string();
  return stored.empty() ? fallback : stored;
}

}  // namespace

LookupSettings lookupSettings(const std::function<std::string(const std::string&)>& systemValue) {
  LookupSettings settings;
  settings.cddbUrl =
      setting("TUVO_CDDB_URL", "CddbUrl", systemValue, "https://gnudb.gnudb.org/~cddb/cddb.cgi");
  settings.cddbEmail = setting("TUVO_CDDB_EMAIL", "CddbEmail", systemValue, "tuvo32@localhost");
  settings.musicBrainzUrl =
      setting("TUVO_MUSICBRAINZ_URL", "MusicBrainzUrl", systemValue, "https://musicbrainz.org");
  settings.cddbFolders.push_back(homeFolder() + "/.cddb");
  std::stringstream folders(setting("TUVO_CDDB_DIRS", "CddbDirs", systemValue, ""));
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty()) settings.cddbFolders.push_back(folder);
  }
  const char* cache = std::getenv("XDG_CACHE_HOME");
  settings.cacheFolder =
      (cache && cache[0] == '/' ? std::string(cache) : homeFolder() + "/.cache") + "/tuvo32/cddb";
  return settings;
}

}  // namespace metadata
