// The time table: the disc's and every track's length in minutes and seconds, two characters
// an entry (each value plus 33), read from the catalogue or built from the drive.
#include "app/Main.h"
#include "catalogue/CatalogueValues.h"
#include "platform/text/Cp932.h"

void TfrmMain::LoadDiscData() {
  ProgramList = ReadEntry(DiscKey, "PR");
  TimeTable = ReadEntry(DiscKey, "TM");
  if (TimeTable != tuvo::text::absentMarker()) return;  // stored: used as it is

  // The drive is asked in this order: the disc's length, then each track's.
  const std::uint32_t discLength = MediaPlayer1.StatusLength();
  std::vector<std::uint32_t> trackLengths;
  for (int track = 1; track <= TrackCount; ++track) {
    trackLengths.push_back(MediaPlayer1.StatusTrackLength(track));
  }
  TimeTable = makeTimeTable(discLength, trackLengths);
}

std::string TfrmMain::TrackTime(int entry) {
  return trackTime(TimeTable, entry);
}

int TfrmMain::TrackSeconds(int entry) {
  return trackSeconds(TimeTable, entry);
}
