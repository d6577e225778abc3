// One position mark per track, set and jumped to with the right mouse button.
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "app/Main.h"
#include "platform/text/Cp932.h"

using namespace tuvo;

namespace {

bool sixHexDigits(const std::string& mark) {
  if (mark.size() < 6) return false;
  for (std::size_t i = 0; i < 6; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(mark[i]))) return false;
  }
  return true;
}

}  // namespace

void TfrmMain::bbnStopMouseDown(ui::MouseButton Button) {
  if (Button != ui::MouseButton::Right || CurTrack == -1 || CurTrack == 0) return;
  lblMain3.setCaption("- MARKED -");
  Timer2.setInterval(1500);
  int track = SelectedTrack();
  char position[16];
  std::snprintf(position, sizeof position, "%08X", MediaPlayer1.StatusPosition());
  std::string mark(position, 6);
  if (track >= 1 && track <= TrackCount) lstTitle[MarkSlot(track)] = mark;
  WriteEntry(DiscKey + "x", lblMain0.text(), mark + "000000000000000000", 1);
}

void TfrmMain::JumpToMark() {
  int track = SelectedTrack();
  if (track < 1 || track > TrackCount || MarkSlot(track) >= lstTitle.size()) return;
  const std::string& mark = lstTitle[MarkSlot(track)];
  if (mark.empty()) return;
  std::uint32_t start = std::uint32_t(track);
  // A mark that is not six hexadecimal digits (a catalogue edited by hand) plays from the start.
  if (mark != text::absentMarker() && sixHexDigits(mark)) {
    char trackDigits[16];
    std::snprintf(trackDigits, sizeof trackDigits, "%02X", unsigned(track));
    start = std::uint32_t(std::strtoul((mark.substr(0, 6) + trackDigits).c_str(), nullptr, 16));
  }
  MediaPlayer1.SetPlayFrom(start);
  ShowMode("Play");
  CurTrackLength = MediaPlayer1.StatusTrackLength(track);
  MediaPlayer1.Play();
}

void TfrmMain::bbnPlayMouseDown(ui::MouseButton Button) {
  if (Button == ui::MouseButton::Right && CurTrack != -1 && CurTrack != 0) JumpToMark();
}

void TfrmMain::bbnNextMouseDown(const void* Sender, ui::MouseButton Button) {
  if (Button != ui::MouseButton::Right) return;
  bbnNextClick(Sender == &bbnNext ? static_cast<const void*>(&lblTm_1) : &lblTm_2);
}
