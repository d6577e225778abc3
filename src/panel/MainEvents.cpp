// Every event of the main window bound to its handler.
#include "app/Main.h"
#include "platform/ui/Application.h"

using namespace tuvo;

// Ties the main window's controls and timers to its methods, so that a click, a mouse press or a
// timer tick ends in one named handler. Controls that act alike share a handler and pass
// themselves along to be told apart. The track labels must exist before this runs, as it
// dereferences each of them.
void TfrmMain::BindEvents() {
  frmMain.onClose = [this] { FormClose(); };
  btnPow.onClick = [this] { btnPowClick(); };
  btnTop.onClick = [this] { btnTopClick(); };
  btnEnd.onClick = [this] { btnEndClick(); };
  btnVer.onClick = [this] { btnVerClick(); };
  BtnOpt.onClick = [this] { BtnOptClick(); };
  bbnPrev.onClick = [this] { bbnNextClick(&bbnPrev); };
  bbnNext.onClick = [this] { bbnNextClick(&bbnNext); };
  // The pointer position is dropped; the handler gets only the control and the mouse button.
  bbnPrev.onMouseDown = [this](ui::MouseButton b, int, int) { bbnNextMouseDown(&bbnPrev, b); };
  bbnNext.onMouseDown = [this](ui::MouseButton b, int, int) { bbnNextMouseDown(&bbnNext, b); };
  bbnPlay.onClick = [this] { bbnPlayClick(); };
  bbnPlay.onMouseDown = [this](ui::MouseButton b, int, int) { bbnPlayMouseDown(b); };
  bbnPau.onClick = [this] { bbnPauClick(); };
  bbnStop.onClick = [this] { bbnStopClick(); };
  bbnStop.onMouseDown = [this](ui::MouseButton b, int, int) { bbnStopMouseDown(b); };
  bbnEjt.onClick = [this] { bbnEjtClick(); };
  TrackBar1.onChange = [this](ui::TrackBarNotification n) { TrackBar1Change(n); };
  btnRep.onClick = [this] { btnRepClick(); };
  btnErs.onClick = [this] { btnErsClick(); };
  btnProg.onClick = [this] { btnProgClick(); };
  btnSfl.onClick = [this] { btnSflClick(); };
  btnAut.onClick = [this] { btnAutClick(); };
  // Counts from 1, as CreateControls does, so that index and track number agree.
  for (int k = 1; k <= 20; ++k) {
    ui::Label& button = *lblT_No[std::size_t(k)];
    // Capturing button by reference refers to the label itself, not to the loop's variable, so it
    // stays valid after the loop for as long as the label lives.
    button.onClick = [this, &button] { lblT_No01Click(button); };
    button.onMouseDown = [this, &button](ui::MouseButton b, int, int) {
      lblT_No01MouseDown(button, b);
    };
    button.onMouseUp = [this, &button](ui::MouseButton b, int, int) {
      lblT_No01MouseUp(button, b);
    };
    button.onMouseMove = [this, &button](int, int) { lblT_No16MouseMove(button); };
  }
  lblMain2.onMouseDown = [this](ui::MouseButton b, int, int) { lblMain2MouseDown(b); };
  // The title line and both set numbers answer a press in the same way.
  for (ui::Label* titleSetSwitch : {&lblMain3, &lblTm_1, &lblTm_2}) {
    titleSetSwitch->onMouseDown = [this](ui::MouseButton b, int, int) { lblMain3MouseDown(b); };
  }
  // Setting this label's text is thus also a command: BtnOptClick writes "01" to it.
  lblMain0.onChange = [this] { lblMain0Change(); };
  tim_update.onTimer = [this] { tim_updateTimer(); };
  Timer2.onTimer = [this] { Timer2Timer(); };
}
