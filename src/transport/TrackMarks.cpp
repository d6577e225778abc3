// One position mark per track, set and jumped to with the right mouse button.
#include <cstdio>

#include "app/Main.h"
#include "catalogue/CatalogueValues.h"
#include "platform/text/Cp932.h"

using namespace tuvo;

// A right click on stop saves the drive's position as the mark of the selected track, both in
// lstTitle and under the disc key with "x" added. Right clicks on play, previous and next lead to
// JumpToMark, which does nothing for an empty mark.
void TfrmMain::bbnStopMouseDown(ui::MouseButton Button) {
  if (Button != ui::MouseButton::Right || CurTrack == -1 || CurTrack == 0) return;
  lblMain3.setCaption("- MARKED -");
  Timer2.setInterval(1500);
  int track = SelectedTrack();
  char position[16];
  std::snprintf(position, sizeof position, "%08X", MediaPlayer1.StatusPosition());
  // The last two hex digits, the track, are left out: track 3 at 2:05, frame 10, is "0A050203" and
  // gives "0A0502".
  std::string mark(position, 6);
  if (track >= 1 && track <= TrackCount) lstTitle[MarkSlot(track)] = mark;
  WriteEntry(DiscKey + "x", lblMain0.text(), mark + "000000000000000000", 1);
}

void TfrmMain::JumpToMark() {
  int track = SelectedTrack();
  if (track < 1 || track > TrackCount || MarkSlot(track) >= lstTitle.size()) return;
  const std::string& mark = lstTitle[MarkSlot(track)];
  if (mark.empty()) return;
  MediaPlayer1.SetPlayFrom(markStart(mark, track));
  ShowMode("Play");
  CurTrackLength = MediaPlayer1.StatusTrackLength(track);
  MediaPlayer1.Play();
  if (onSeeked) onSeeked();
}

void TfrmMain::bbnPlayMouseDown(ui::MouseButton Button) {
  if (Button == ui::MouseButton::Right && CurTrack != -1 && CurTrack != 0) JumpToMark();
}

void TfrmMain::bbnNextMouseDown(const void* Sender, ui::MouseButton Button) {
  if (Button != ui::MouseButton::Right) return;
  // bbnNextClick reads direction and mark jump from the sender's address: lblTm_1 is next, lblTm_2
  // previous.
  bbnNextClick(Sender == &bbnNext ? static_cast<const void*>(&lblTm_1) : &lblTm_2);
}
