// The time table: the disc's and every track's length in minutes and seconds, two characters
// an entry (each value plus 33), read from the catalogue or built from the drive.
#include "app/Main.h"
#include "catalogue/CatalogueValues.h"
#include "platform/text/Cp932.h"

void TfrmMain::LoadDiscData() {
  ProgramList = ReadEntry(DiscKey, "PR");
  TimeTable = ReadEntry(DiscKey, "TM");
  if (TimeTable != tuvo::text::absentMarker()) return;  // stored: used as it is

  std::string table;
  auto append = [&table](std::uint32_t packedLength) {
    table += char((packedLength & 0xFF) + 33);       // minutes
    table += char((packedLength >> 8 & 0xFF) + 33);  // seconds
  };
  append(MediaPlayer1.StatusLength());
  for (int track = 1; track <= TrackCount; ++track) append(MediaPlayer1.StatusTrackLength(track));
  TimeTable = table;
}

std::string TfrmMain::TrackTime(int entry) {
  return trackTime(TimeTable, entry);
}

int TfrmMain::TrackSeconds(int entry) {
  return trackSeconds(TimeTable, entry);
}
