// The options dialog's controls: places, sizes, texts and tab order.
#include "app/Main.h"
#include "options/Sub.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Application.h"

using namespace tuvo::ui;

// Builds the options dialog in three steps whose order matters. CreateControls places everything
// while no handler is bound, BindEvents then ties each event to its method, and FormCreate runs
// last because it reads the finished sizes. The positions given here are also data for the track
// list code, which derives the dialog's two widths and the list's two heights from them.
TfrmSub::TfrmSub(TfrmMain& main) : main_(main) {
  CreateControls();
  BindEvents();
  tuvo::ui::Application::runGuarded([this] { FormCreate(); });
}

void TfrmSub::CreateControls() {
  frmSub.setCaption(SJIS("ｵﾌﾟｼｮﾝ"));
  // The full width, with the program editor on the right; FormShow narrows the dialog to the part
  // left of lblCDcode.
  frmSub.setFixedClientSize(481, 320);
  // After the height and colour come bold, italic, the width in percent and smoothing.
  frmSub.setFont(Font{{}, 12, clWindowText, false, false, 100, true});

  TabControl1.setBounds(8, 8, 241, 273);
  TabControl1.setTabs({SJIS("実行"), SJIS("ﾀｲﾄﾙ編集"), SJIS("ﾌﾟﾛｸﾞﾗﾑ設定")});
  TabControl1.setTabIndex(0);
  Label1.setBounds(16, 32, 25, 17);
  Label1.setCaption("Title:");
  Label2.setBounds(16, 53, 31, 12);
  Label2.setCaption("Artist:");
  // The substitute face sets these words wider than their boxes: narrowed just enough to fit.
  Label1.setFont(Font{{}, 12, clWindowText, false, false, 85, true});
  Label2.setFont(Font{{}, 12, clWindowText, false, false, 90, true});
  for (Label* label : {&Label1, &Label2}) label->setTransparent(true);
  // Starts one pixel right of Edit1, which ends at 8 + 169 = 177; FormCreate later matches its
  // height to Edit1's.
  btnTouroku.setBounds(178, 244, 55, 20);
  btnTouroku.setCaption(SJIS("登録"));
  Edit1.setBounds(8, 244, 169, 20);
  lstMain0.setBounds(56, 32, 177, 17);
  lstMain1.setBounds(56, 56, 177, 17);
  // Only the starting height: showing the dialog and changing tabs set it anew.
  lstMain2.setBounds(8, 80, 225, 161);
  for (ListBox* list : {&lstMain0, &lstMain1, &lstMain2}) list->setItemHeight(12);

  cmbTit.setBounds(16, 288, 113, 20);
  // The order is fixed: an item's index, 0 or 1, is used directly as the main window's TitleSet.
  cmbTit.setItems({SJIS("(1) ﾀｲﾄﾙ-メイン"), SJIS("(2) ﾀｲﾄﾙ-サブ")});
  Button2.setBounds(168, 288, 81, 25);
  Button2.setCaption(SJIS("閉じる"));
  // The left edge, 264, is also the dialog's narrow width, so moving this label resizes the dialog
  // on two tabs.
  lblCDcode.setBounds(264, 8, 129, 12);
  lblCDcode.setCaption("CODE:##########");
  // The right edge, 416 + 73 = 489, is the dialog's width on the program tab.
  Label5.setBounds(416, 16, 73, 13);
  Label5.setFont(Font{{}, 13, clGray, true, true, 100, true});
  Label5.setCaption("Tuvo32");
  Label6.setBounds(304, 40, 106, 12);
  Label6.setCaption(SJIS("プログラム演奏リスト"));
  Bevel1.setBounds(304, 60, 169, 37);
  Label4.setBounds(360, 70, 54, 12);
  Label4.setCaption(SJIS("演奏時間："));
  lblTime.setBounds(416, 69, 41, 13);
  lblTime.setColor(clSilver);
  lblTime.setFont(Font{{}, 13, clBlack, true, false, 100, true});
  lblTime.setAlignment(Alignment::Center);
  lblTime.setCaption("00:00");
  lstPrg.setBounds(304, 88, 169, 185);
  lstPrg.setItemHeight(12);
  btnUp.setBounds(264, 120, 33, 25);
  btnUp.setCaption(SJIS("↑"));
  btnLeft.setBounds(264, 160, 33, 25);
  btnLeft.setCaption(SJIS("←"));
  btnDown.setBounds(264, 200, 33, 25);
  btnDown.setCaption(SJIS("↓"));
  btnClr.setBounds(320, 288, 73, 25);
  btnClr.setCaption(SJIS("クリア"));
  btnTouroku2.setBounds(400, 288, 73, 25);
  btnTouroku2.setCaption(SJIS("登録"));
  // Between the title set and "閉じる": looks the disc's titles up for the title editor.
  btnLookup.setBounds(132, 288, 33, 25);
  btnLookup.setCaption(SJIS("検索"));
  btnLookup.setHint(SJIS("CD-Text とCDデータベースからタイトルを探す"), true);
  // Off until the title tab is chosen, since a lookup fills that tab's editor.
  btnLookup.setEnabled(false);
  for (Label* label : {&lblCDcode, &Label5, &Label6, &Label4}) label->setColor(clBtnFace);

  // Edit1 gets the focus from ShowEditText instead of the Tab key.
  Edit1.setTabStop(false);
  setTabOrder({&lstMain0, &lstMain1, &lstMain2, &btnTouroku, &cmbTit, &Button2});
  // The same six controls that EnableProgramControls switches on and off together.
  setTabOrder({&btnUp, &btnLeft, &btnDown, &lstPrg, &btnClr, &btnTouroku2});
}

// The handlers capture this and controls of the dialog, which is why TfrmSub can't be copied.
void TfrmSub::BindEvents() {
  TabControl1.onChanging = [this](bool& allow) { TabControl1Changing(allow); };
  TabControl1.onChange = [this] { TabControl1Change(); };
  btnTouroku.onClick = [this] { btnTourokuClick(); };
  Edit1.onKeyPress = [this](char& key) { Edit1KeyPress(key); };
  // One handler for three lists: entering one clears the selection in all, so a title entry is
  // picked in one list at a time.
  for (ListBox* list : {&lstMain0, &lstMain1, &lstMain2})
    list->onEnter = [this] { lstMain2Enter(); };
  lstMain0.onClick = [this] { lstMain0Click(); };
  // Shares lstMain0's handler, as ShowEditText finds out by itself which list has the selection.
  lstMain1.onClick = [this] { lstMain0Click(); };
  lstMain2.onClick = [this] { lstMain2Click(); };
  cmbTit.onChange = [this] { cmbTitChange(&cmbTit); };
  Button2.onClick = [this] { Button2Click(); };
  lstPrg.onDblClick = [this] { lstPrgDblClick(); };
  btnUp.onClick = [this] { btnUpClick(); };
  btnLeft.onClick = [this] { btnLeftClick(); };
  btnDown.onClick = [this] { btnDownClick(); };
  btnClr.onClick = [this] { btnClrClick(); };
  btnTouroku2.onClick = [this] { btnTouroku2Click(); };
  btnLookup.onClick = [this] { btnLookupClick(); };
  frmSub.onShow = [this] { FormShow(); };
}
