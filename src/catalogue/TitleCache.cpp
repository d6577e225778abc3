// The title cache: both title sets and the marks of the loaded disc, then the shuffle pool.
//   0            main disc title        N+2          sub disc title
//   1 .. N       main track titles      N+3 .. 2N+2  sub track titles
//   N+1          main artist            2N+3         sub artist
//   2N+4 .. 3N+3 marks of tracks 1..N   3N+4 ..      shuffle pool
#include "app/Main.h"

void TfrmMain::LoadTitles() {
  lstTitle.clear();
  for (int set = 0; set <= 1; ++set) {
    TitleSet = set;
    for (int i = 0; i <= TrackCount + 1; ++i) {
      std::string key = i == 0 ? "Title" : i == TrackCount + 1 ? "AR" : TwoDigits(i);
      lstTitle.push_back(ReadEntry(DiscKey, key));
    }
  }
  for (int track = 1; track <= TrackCount; ++track) {
    lstTitle.push_back(ReadEntry(DiscKey + "x", TwoDigits(track)));
  }
  TitleSet = 0;
}

std::string TfrmMain::GetTitle(int i) {
  std::size_t index = std::size_t(i + (TrackCount + 2) * TitleSet);
  return index < lstTitle.size() ? lstTitle[index] : std::string();
}
