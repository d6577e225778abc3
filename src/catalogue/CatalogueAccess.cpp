// ReadEntry, ReadIntEntry and WriteEntry: every catalogue value is one access to one file;
// WriteEntries stores the values of one action with one access.
#include "app/Main.h"
#include "catalogue/CatalogueFolder.h"
#include "catalogue/CatalogueRules.h"
#include "platform/text/Cp932.h"

std::string TfrmMain::ReadEntry(const std::string& section, const std::string& key) {
  return profile_.readString(DataFileNames[std::size_t(TitleSet)], section, key,
                             tuvo::text::absentMarker());
}

std::string TfrmMain::ReadSystemEntry(const std::string& key) {
  return profile_.readString(DataFileNames[0], "System", key, "");
}

int TfrmMain::ReadIntEntry(const std::string& section, const std::string& key) {
  return CatalogueInteger(
      profile_.readString(DataFileNames[std::size_t(TitleSet)], section, key, ""));
}

// The value is written as given: the time table reaches "TM" because its writer passes it, so
// a title typed as "tm" is stored as "tm". The catalogue's folder is made at the first write.
void TfrmMain::WriteEntry(const std::string& section, const std::string& key,
                          const std::string& value, int fileIndex) {
  WriteEntries({{section, key, value}}, fileIndex);
}

void TfrmMain::WriteEntries(const std::vector<tuvo::ini::Assignment>& entries, int fileIndex) {
  const std::string& path = DataFileNames[std::size_t(fileIndex)];
  if (!createFolder(catalogueFolder_)) throw tuvo::ini::WriteRefused(path);
  profile_.writeStrings(path, entries);
}
