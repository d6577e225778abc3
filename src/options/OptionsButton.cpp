// The panel's OPT button opens the options dialog.
#include "app/Main.h"
#include "options/Sub.h"

void TfrmMain::BtnOptClick() {
  if (CurTrack == 0) lblMain0.setText("01");
  if (CurTrack <= 0 || !frmSub) return;
  frmSub->frmSub.show();
  frmSub->frmSub.raise();
}
