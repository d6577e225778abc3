/*
 * Builds the options dialog with just its caption, size and title set box, whose choice goes
 * straight to the main window's TitleSet.
 */
#include "options/Sub.h"

#include "app/Main.h"
#include "platform/text/Cp932.h"

TfrmSub::TfrmSub(TfrmMain& main) : main_(main) {
  frmSub.setCaption(SJIS("ｵﾌﾟｼｮﾝ"));
  frmSub.setFixedClientSize(264, 320);
  cmbTit.setBounds(16, 288, 113, 20);
  cmbTit.setItems({SJIS("(1) ﾀｲﾄﾙ-メイン"), SJIS("(2) ﾀｲﾄﾙ-サブ")});
  cmbTit.setItemIndex(0);
  cmbTit.onChange = [this] { cmbTitChange(&cmbTit); };
}

void TfrmSub::cmbTitChange(const void*) {
  main_.TitleSet = cmbTit.itemIndex();
  main_.ShowTitleSet();
}
