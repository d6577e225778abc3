#pragma once
// TfrmSub, the options dialog: the disc's track list, the title editor and the program editor.
// It keeps no data of its own; it works on the main window's state.

#include "platform/ui/ComboBox.h"
#include "platform/ui/Form.h"

class TfrmMain;

class TfrmSub {
 public:
  explicit TfrmSub(TfrmMain& main);
  TfrmSub(const TfrmSub&) = delete;
  TfrmSub& operator=(const TfrmSub&) = delete;

  tuvo::ui::Form frmSub{"frmSub"};
  tuvo::ui::ComboBox cmbTit{&frmSub, "cmbTit"};

  void cmbTitChange(const void* Sender);

 private:
  TfrmMain& main_;
};
