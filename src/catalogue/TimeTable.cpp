// The time table: the disc's and every track's length in minutes and seconds, two characters
// an entry (each value plus 33), read from the catalogue or built from the drive.
#include <cstdlib>

#include "app/Main.h"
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
  std::size_t at = std::size_t(entry) * 2;
  // A table cut short by hand has no time for the entries beyond its end.
  if (entry < 0 || at + 1 >= TimeTable.size()) return "00:00";
  int minutes = static_cast<unsigned char>(TimeTable[at]) - 33;
  int seconds = static_cast<unsigned char>(TimeTable[at + 1]) - 33;
  return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// Read back from the text, as every reader of the table takes it.
int TfrmMain::TrackSeconds(int entry) {
  std::string time = TrackTime(entry);
  std::size_t colon = time.find(':');
  return std::atoi(time.substr(0, colon).c_str()) * 60 + std::atoi(time.substr(colon + 1).c_str());
}
