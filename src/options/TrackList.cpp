// The dialog's life, its tabs and the track list; the panel's OPT button that opens it.
#include <cstdlib>

#include "app/Main.h"
#include "metadata/TitleLookup.h"
#include "options/Sub.h"
#include "platform/ui/Application.h"

using namespace tuvo;

// Opens the options dialog and keeps its shape and lists right for the tab in front. Showing it
// runs FormShow, which starts over on the first tab. On a tab change, TabControl1Changing still
// sees the old tab and TabControl1Change the new one. Outside the program tab, lstMain2 holds
// every track in order, so that row + 1 is the track number; the program tab takes lines out, and
// leaving it fills the list again.
void TfrmMain::BtnOptClick() {
  // The new text reaches lblMain0Change through onChange, so CurTrack is read afresh on the next
  // line.
  if (CurTrack == 0) lblMain0.setText("01");
  if (CurTrack <= 0 || !frmSub) return;
  // FormShow would go back to the first tab and forget looked-up titles, so a dialog already open
  // is only raised.
  if (!frmSub->frmSub.showing()) frmSub->frmSub.show();
  frmSub->frmSub.raise();
}

// The two widths and list heights follow from where the controls stand.
int TfrmSub::NarrowWidth() const {
  // 264 with the present layout, which cuts off the program editor.
  return lblCDcode.left();
}
int TfrmSub::WideWidth() const {
  return Label5.left() + Label5.width();
}
int TfrmSub::TallListHeight() const {
  // Down to the lower edge of Edit1, covering its place: 244 + 20 - 80 = 184 with the layout's
  // heights.
  return Edit1.top() + Edit1.height() - lstMain2.top();
}
int TfrmSub::ShortListHeight() const {
  // Leaves Edit1 free with a gap of 4: 244 - 80 - 4 = 160.
  return Edit1.top() - lstMain2.top() - 4;
}

namespace {
void setHeight(ui::Control& control, int height) {
  control.setBounds(control.left(), control.top(), control.width(), height);
}
}  // namespace

void TfrmSub::FormCreate() {
  ui::ScreenSize screen = ui::Application::instance().screenSize();
  // Centred once, at the full width the dialog has when it is made; narrowing it later does not
  // move it here.
  frmSub.moveTo((screen.width - frmSub.outerWidth()) / 2,
                (screen.height - frmSub.outerHeight()) / 2);
  btnTouroku.setBounds(btnTouroku.left(), btnTouroku.top(), btnTouroku.width(), Edit1.height());
}

void TfrmSub::EnableProgramControls(bool enabled) {
  for (ui::Control* control : std::initializer_list<ui::Control*>{&btnUp, &btnLeft, &btnDown,
                                                                  &lstPrg, &btnClr, &btnTouroku2}) {
    control->setEnabled(enabled);
  }
}

void TfrmSub::FormShow() {
  // Titles looked up for a disc that has gone since are forgotten, not put back.
  if (lookup_) lookup_->cancel();
  lookedUpSet_ = -1;
  titlesBefore_.clear();
  TabControl1.setTabIndex(0);
  lblCDcode.setCaption("");
  setHeight(lstMain2, TallListHeight());
  frmSub.setOuterWidth(NarrowWidth());
  // The main window owns the title set; with equal indexes cmbTitChange returns at once.
  cmbTit.setItemIndex(main_.TitleSet);
  cmbTit.setEnabled(true);
  Edit1.setEnabled(false);
  btnTouroku.setEnabled(false);
  FillTrackList();
  EnableProgramControls(false);
}

void TfrmSub::TabControl1Changing(bool& AllowChange) {
  if (TabControl1.tabIndex() == 2) {
    cmbTit.setEnabled(true);
    // Moves not stored with btnTouroku2 are lost here, as LoadProgram starts from the stored
    // program.
    FillTrackList();
  }
  AllowChange = true;
}

void TfrmSub::TabControl1Change() {
  switch (TabControl1.tabIndex()) {
    case 0:
      setHeight(lstMain2, TallListHeight());
      frmSub.setOuterWidth(NarrowWidth());
      btnLookup.setEnabled(false);
      Edit1.setEnabled(false);
      btnTouroku.setEnabled(false);
      EnableProgramControls(false);
      break;
    case 1:
      Edit1.setText("");
      setHeight(lstMain2, ShortListHeight());
      frmSub.setOuterWidth(NarrowWidth());
      Edit1.setEnabled(true);
      btnTouroku.setEnabled(true);
      btnLookup.setEnabled(true);
      // Comes after Edit1 is enabled, because it gives Edit1 the focus.
      ShowEditText();
      EnableProgramControls(false);
      break;
    case 2:
      setHeight(lstMain2, TallListHeight());
      frmSub.setOuterWidth(WideWidth());
      // Changing the title set calls FillTrackList, which would list tracks again that are already
      // in the program.
      cmbTit.setEnabled(false);
      btnLookup.setEnabled(false);
      EnableProgramControls(true);
      LoadProgram();
      Edit1.setEnabled(false);
      btnTouroku.setEnabled(false);
      break;
  }
}

void TfrmSub::Button2Click() {
  // Puts back the titles that a lookup replaced and nobody stored, while the disc's entries are
  // still in place.
  DropLookedUpTitles();
  frmSub.hide();
}

void TfrmSub::lstMain2Enter() {
  for (ui::ListBox* list : {&lstMain0, &lstMain1, &lstMain2}) list->setItemIndex(-1);
}

void TfrmSub::lstMain2Click() {
  int line = lstMain2.itemIndex();
  if (line < 0) return;
  // The number comes from the text, not the row, since rows shift as lines move into the program.
  int track = std::atoi(lstMain2.item(line).substr(0, 2).c_str());
  switch (TabControl1.tabIndex()) {
    case 0:
      if (!main_.ProgOn()) main_.PlayTrack(track);
      break;
    case 1:
      ShowEditText();
      break;
    case 2: {
      // The line moves into the program.
      ProgramSeconds += main_.TrackSeconds(track);
      lstPrg.add(lstMain2.item(line));
      // Removed only after the copy: from here on the index means another line.
      lstMain2.remove(line);
      lstPrg.setItemIndex(lstPrg.count() - 1);
      ShowProgramTime();
      break;
    }
  }
}

std::string TfrmSub::TrackLine(int track) {
  // The two digits must stay in front: the click handlers and the stored program read the track
  // number from them.
  return TwoDigits(track) + " [" + main_.TrackTime(track) + "] " + main_.GetTitle(track);
}

void TfrmSub::FillTrackList() {
  for (ui::ListBox* list : {&lstMain0, &lstMain1, &lstMain2}) list->clear();
  lstMain0.add(main_.GetTitle(0));
  lstMain1.add(main_.GetTitle(main_.TrackCount + 1));
  for (int track = 1; track <= main_.TrackCount; ++track) lstMain2.add(TrackLine(track));
}
