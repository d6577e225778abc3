// The title line and its message timer, the title-set switch, the elapsed/remaining toggle.
#include "app/Main.h"
#include "options/Sub.h"

using namespace tuvo;

// Reacts to presses on two panel labels and to Timer2, choosing what the title line shows from
// CurTrack, where -1 means no disc.
void TfrmMain::lblMain2MouseDown(ui::MouseButton) {
  if (CurTrack <= 0) return;
  // The complement swaps the two modes: ~0 is -1 and ~-1 is 0. ShowStoppedTime tests for the -1.
  TimeDisplayMode = ~TimeDisplayMode;
  if (MediaPlayer1.StatusMode() == mci::MCI_MODE_STOP) {
    ShowStoppedTime();
  } else {
    tim_updateTimer();
  }
}

void TfrmMain::lblMain3MouseDown(ui::MouseButton) {
  if (!frmSub || !frmSub->cmbTit.enabled() || CurTrack == -1) return;
  frmSub->cmbTit.setItemIndex(TitleSet == 0 ? 1 : 0);
  frmSub->cmbTitChange(&lblMain3);
  lblMain3.setCaption(GetTitle(SelectedTrack()));
}

void TfrmMain::Timer2Timer() {
  Timer2.setInterval(0);
  if (CurTrack == -1) lblMain3.setCaption("- no disc -");
  if (CurTrack == 0) {
    // The change of text runs lblMain0Change, which moves CurTrack off 0.
    lblMain0.setText("01");
    if (lblAut.color() != ui::clBlack) bbnPlayClick();
  } else if (CurTrack > 0) {
    std::string title = GetTitle(SelectedTrack());
    if (lblMain3.caption() != title) lblMain3.setCaption(title);
  }
}
