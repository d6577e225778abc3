#pragma once
// The main window: the front panel of the deck.

#include "platform/ui/Form.h"

class TfrmMain {
 public:
  TfrmMain();
  tuvo::ui::Form frmMain{"frmMain"};
};
