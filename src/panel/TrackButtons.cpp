// The twenty track buttons: hover shows a title, a left press plays, a right press jumps to
// the mark. Grey buttons are inert.
#include <cstdlib>

#include "app/Main.h"

using namespace tuvo;

// Turns mouse events on the track buttons into playing, stepping and jumping, with the button's
// colour carrying the state between handlers. A left press paints the button lime, the click plays
// only a lime button, and the release paints it red or blue, so the click has to run before the
// release.
ui::Label* TfrmMain::FindTrackButton(const std::string& name) {
  for (int k = 1; k <= 20; ++k) {
    if (lblT_No[std::size_t(k)]->name() == name) return lblT_No[std::size_t(k)].get();
  }
  return nullptr;
}

void TfrmMain::lblT_No16MouseMove(ui::Label& Sender) {
  if (Sender.color() == ui::clGray) return;
  lblMain3.setCaption(GetTitle(std::atoi(Sender.caption().c_str())));
  // Gives the hovered title 1500 ms before Timer2Timer puts the selected track's title back.
  Timer2.setInterval(1500);
}

void TfrmMain::lblT_No01MouseDown(ui::Label& Sender, ui::MouseButton Button) {
  if (Sender.color() == ui::clGray) return;
  if (Button == ui::MouseButton::Right) {
    lblT_No01Click(Sender);
    lblMain0.setText(TwoDigits(std::atoi(Sender.caption().c_str())));
    JumpToMark();
  } else {
    Sender.setColor(ui::clLime);
  }
}

void TfrmMain::lblT_No01Click(ui::Label& Sender) {
  if (Sender.color() == ui::clGray) return;
  if (ProgOn()) {
    PrevStep = CurStep;
    CurStep = Sender.tag();
  }
  if (Sender.color() == ui::clLime) PlayTrack(std::atoi(Sender.caption().c_str()));
}

void TfrmMain::lblT_No01MouseUp(ui::Label& Sender, ui::MouseButton) {
  if (Sender.color() == ui::clGray) return;
  // With a program on, the step is compared, not the track number on the caption.
  bool current =
      ProgOn() ? Sender.tag() == CurStep : std::atoi(Sender.caption().c_str()) == SelectedTrack();
  Sender.setColor(current ? ui::clRed : ui::clBlue);
}
