// ReadEntry, ReadIntEntry and WriteEntry: every catalogue value is one access to one file.
#include "app/Main.h"
#include "catalogue/CatalogueRules.h"
#include "platform/text/Cp932.h"

std::string TfrmMain::ReadEntry(const std::string& section, const std::string& key) {
  return profile_.readString(DataFileNames[std::size_t(TitleSet)], section, key,
                             tuvo::text::absentMarker());
}

int TfrmMain::ReadIntEntry(const std::string& section, const std::string& key) {
  return CatalogueInteger(
      profile_.readString(DataFileNames[std::size_t(TitleSet)], section, key, ""));
}

// The value is written as given: the time table reaches "TM" because its writer passes it, so
// a title typed as "tm" is stored as "tm".
void TfrmMain::WriteEntry(const std::string& section, const std::string& key,
                          const std::string& value, int fileIndex) {
  profile_.writeString(DataFileNames[std::size_t(fileIndex)], section, key, value);
}
