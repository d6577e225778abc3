#pragma once
// TfrmSub, the options dialog: the disc's track list (run tab), the title editor (title tab)
// and the program editor (program tab). It keeps no data of its own beyond its controls and the
// program's running time; it works on the main window's state.
//   src/options/SubLayout.cpp      the controls
//   src/options/TrackList.cpp      showing, tabs, the track list, the OPT button
//   src/options/TitleEditor.cpp    storing titles, switching title sets
//   src/options/ProgramEditor.cpp  composing and storing the program

#include <memory>
#include <string>
#include <vector>

#include "metadata/TitleLookup.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TabControl.h"

class TfrmMain;

class TfrmSub {
 public:
  // Made hidden, right after the main window; runs FormCreate.
  explicit TfrmSub(TfrmMain& main);
  ~TfrmSub();
  TfrmSub(const TfrmSub&) = delete;
  TfrmSub& operator=(const TfrmSub&) = delete;

  tuvo::ui::Form frmSub{"frmSub"};
  tuvo::ui::TabControl TabControl1{&frmSub, "TabControl1"};
  tuvo::ui::Label Label1{&TabControl1, "Label1"};
  tuvo::ui::Label Label2{&TabControl1, "Label2"};
  tuvo::ui::Button btnTouroku{&TabControl1, "btnTouroku"};
  tuvo::ui::Edit Edit1{&TabControl1, "Edit1"};
  tuvo::ui::ListBox lstMain0{&TabControl1, "lstMain0"};
  tuvo::ui::ListBox lstMain1{&TabControl1, "lstMain1"};
  tuvo::ui::ListBox lstMain2{&TabControl1, "lstMain2", true};
  tuvo::ui::ComboBox cmbTit{&frmSub, "cmbTit"};
  tuvo::ui::Button Button2{&frmSub, "Button2"};
  tuvo::ui::Label lblCDcode{&frmSub, "lblCDcode"};
  tuvo::ui::Label Label5{&frmSub, "Label5"};
  tuvo::ui::Label Label6{&frmSub, "Label6"};
  tuvo::ui::Bevel Bevel1{&frmSub, "Bevel1", tuvo::ui::BevelStyle::Lowered};
  tuvo::ui::Label Label4{&frmSub, "Label4"};
  tuvo::ui::Label lblTime{&frmSub, "lblTime"};
  tuvo::ui::ListBox lstPrg{&frmSub, "lstPrg"};
  tuvo::ui::Button btnUp{&frmSub, "btnUp"};
  tuvo::ui::Button btnLeft{&frmSub, "btnLeft"};
  tuvo::ui::Button btnDown{&frmSub, "btnDown"};
  tuvo::ui::Button btnClr{&frmSub, "btnClr"};
  tuvo::ui::Button btnTouroku2{&frmSub, "btnTouroku2"};
  tuvo::ui::Button btnLookup{&frmSub, "btnLookup"};  // titles from the disc and databases

  int ProgramSeconds = 0;  // the total of the program being edited, in seconds

  // ---- Titles looked up (src/options/TitleLookupButton.cpp) ----
  void btnLookupClick();
  void TakeLookedUpTitles(const metadata::LookupResult& result);
  // Titles filled in from a lookup and not yet stored: "登録" stores them all; switching the
  // title set or closing the dialog puts back what was there.
  bool LookedUpPending() const { return lookedUpSet_ >= 0; }
  void DropLookedUpTitles();

  // ---- Dialog and track list ----
  void FormCreate();
  void FormShow();
  void TabControl1Changing(bool& AllowChange);
  void TabControl1Change();
  void Button2Click();
  void lstMain2Enter();
  void lstMain2Click();
  void FillTrackList();
  std::string TrackLine(int track);  // "07 [04:31] (未登録)"
  int NarrowWidth() const;
  int WideWidth() const;
  int TallListHeight() const;
  int ShortListHeight() const;

  // ---- Title editor ----
  void ShowEditText();
  void lstMain0Click();
  void btnTourokuClick();
  void Edit1KeyPress(char& Key);
  // Stores the title set in force as it stands, with further values of the same action for the
  // first file.
  void SaveAllTitles(const std::vector<tuvo::ini::Assignment>& alsoInFirstFile = {});
  void cmbTitChange(const void* Sender);

  // ---- Program editor ----
  void LoadProgram();
  void ShowProgramTime();
  void lstPrgDblClick();
  void btnLeftClick();
  void btnUpClick();
  void btnDownClick();
  void btnClrClick();
  void btnTouroku2Click();

 private:
  void CreateControls();
  void BindEvents();
  void EnableProgramControls(bool enabled);

  TfrmMain& main_;
  std::unique_ptr<metadata::TitleLookup> lookup_;
  int lookedUpSet_ = -1;                   // the title set the looked-up titles fill
  std::vector<std::string> titlesBefore_;  // what they replaced in the title cache
};
