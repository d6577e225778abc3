/*
 * Gives the main form its caption, fixed size and main-window role.
 */
#include "app/Main.h"

#include "platform/text/Cp932.h"

TfrmMain::TfrmMain() {
  frmMain.setCaption(SJIS("Tamro's CD Player32"));
  frmMain.setFixedClientSize(344, 130);
  frmMain.setMainForm(true);
}
