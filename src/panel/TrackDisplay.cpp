// The selected track and what the panel shows of it; the power-off look; the lighting of the
// track buttons when a disc is loaded.
#include <cstdlib>

#include "app/Main.h"
#include "options/Sub.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Application.h"

using namespace tuvo;

// Keeps the panel in step with the selected track, which is held as text in lblMain0. A change of
// that text runs lblMain0Change, which redraws the time, title, button colours and track bar.
// CurTrack still holds the former track while that redraw runs and takes the new one near its end.
// At -1, as ClearPanel leaves it, the redraw stops early.
int TfrmMain::SelectedTrack() const {
  return std::atoi(lblMain0.text().c_str());
}

void TfrmMain::SelectTrack(int track) {
  // Writing the text it holds runs nothing, so the redraw is asked for directly then.
  if (track == SelectedTrack()) {
    lblMain0Change();
  } else {
    lblMain0.setText(TwoDigits(track));
  }
}

void TfrmMain::ShowMode(const std::string& caption) {
  bool yellow = caption == "Play" || caption == "Ready";
  lblMode.setFontColor(yellow ? ui::clYellow : ui::clRed);
  lblMode.setCaption(caption);
}

void TfrmMain::ClearPanel() {
  ShowMode("OFF");
  // Set before lblMain0 is written below: that write can run lblMain0Change, which at -1 returns
  // before it touches titles or button colours.
  CurTrack = -1;
  for (ui::Control* control : std::initializer_list<ui::Control*>{&bbnPrev, &bbnNext, &bbnPlay,
                                                                  &bbnPau, &bbnStop, &BtnOpt}) {
    control->setEnabled(false);
  }
  for (int k = 1; k <= 20; ++k) {
    ui::Label& button = *lblT_No[std::size_t(k)];
    button.setColor(ui::clGray);
    button.setFontColor(ui::clBlack);
    button.setCaption(std::to_string(k));
  }
  lblMain0.setText("00");
  lblMain2.setCaption("00:00");
  lblMain3.setCaption("");
  lblNew.setColor(ui::clBlack);
  lblTotal.setCaption("00-00:00");
  for (ui::Label* indicator : {&lblRep, &lblErs, &lblProg, &lblSfl}) {
    indicator->setColor(Panel1.color());
    indicator->setFontColor(ui::clWhite);
  }
  lblTm_1.setColor(ui::clGray);
  lblTm_2.setColor(ui::clGray);
  if (frmSub) frmSub->frmSub.hide();
}

void TfrmMain::ShowTrackButtons(bool Instant) {
  for (int n = 1; n <= 20; ++n) {
    ui::Label& button = *lblT_No[std::size_t(n)];
    // Buttons past the last track lose their number but keep their colour: with 12 tracks, 13 to
    // 20 stay grey after ClearPanel, and grey is what makes them ignore the mouse.
    if (n > TrackCount) {
      button.setCaption("");
      continue;
    }
    // One by one, letting the panel repaint between buttons: a visible sweep.
    if (!Instant) ui::Application::instance().processMessages();
    button.setColor(ui::clBlue);
    button.setFontColor(ui::clWhite);
    button.setCaption(std::to_string(n));
  }
}

void TfrmMain::ShowStoppedTime() {
  if (TimeDisplayMode == -1) {
    lblMain1.setCaption("-");
    lblMain2.setCaption(TrackTime(SelectedTrack()));
  } else {
    lblMain1.setCaption("");
    lblMain2.setCaption("00:00");
  }
}

void TfrmMain::ShowTitleSet() {
  lblTm_1.setColor(TitleSet == 0 ? ui::clYellow : ui::clGray);
  lblTm_2.setColor(TitleSet == 0 ? ui::clGray : ui::clYellow);
}

void TfrmMain::lblMain0Change() {
  // Ahead of the check, so this label follows the number even when CurTrack is -1.
  lblEx.setCaption(lblMain0.text());
  if (CurTrack == -1) return;
  if (CurTrack == 0) CurTrack = 1;
  ShowStoppedTime();
  int selected = SelectedTrack();
  lblMain3.setCaption(GetTitle(selected));
  ShowTitleSet();
  int previous = ProgOn() ? PrevStep : CurTrack;
  int current = ProgOn() ? CurStep : selected;
  // Blue goes first because both may be the same button, as when SelectTrack is given the track
  // already shown; the red must be what remains. The range checks pass over numbers without a
  // button, such as 0 or 21.
  if (previous >= 1 && previous <= 20) lblT_No[std::size_t(previous)]->setColor(ui::clBlue);
  if (current >= 1 && current <= 20) lblT_No[std::size_t(current)]->setColor(ui::clRed);
  // Not earlier, since previous above needs the former track.
  CurTrack = selected;
  TrackBar1.setRange(0, TrackSeconds(CurTrack));
}
