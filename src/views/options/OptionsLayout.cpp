// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's controls: places, sizes, texts and tab order.
#include "platform/text/Cp932.h"
#include "platform/widgets/Application.h"
#include "views/options/OptionsDialog.h"

using namespace tuvo::widgets;

namespace tuvo::views {

// Sets every control's starting look in one pass: bounds in pixels, then captions, fonts and
// colours, and last the tab order. The window's client area is fixed at 481 by 320, so each
// position is a plain number and moving one control means checking its neighbours by hand. Title
// editing and closing sit on the left, the program list with its buttons on the right.
void OptionsDialog::layOut() {
  window.setCaption(SJIS("ｵﾌﾟｼｮﾝ"));
  window.setFixedClientSize(481, 320);
  // After the empty first field come height, colour, bold, italic, width in percent and smoothing.
  window.setFont(Font{{}, 12, clWindowText, false, false, 100, true});

  pages.setBounds(8, 8, 241, 273);
  pages.setTabs({SJIS("実行"), SJIS("ﾀｲﾄﾙ編集"), SJIS("ﾌﾟﾛｸﾞﾗﾑ設定")});
  // Selects 実行, so the labels must be set first; prepareSpeech names the tabs in this same order.
  pages.setTabIndex(0);
  titleCaption.setBounds(16, 32, 25, 17);
  titleCaption.setCaption("Title:");
  artistCaption.setBounds(16, 53, 31, 12);
  artistCaption.setCaption("Artist:");
  // The substitute face sets these words wider than their boxes: narrowed just enough to fit.
  titleCaption.setFont(Font{{}, 12, clWindowText, false, false, 85, true});
  artistCaption.setFont(Font{{}, 12, clWindowText, false, false, 90, true});
  for (Label* label : {&titleCaption, &artistCaption}) label->setTransparent(true);
  storeTitleButton.setBounds(178, 244, 55, 20);
  storeTitleButton.setCaption(SJIS("登録"));
  titleEdit.setBounds(8, 244, 169, 20);
  titleList.setBounds(56, 32, 177, 17);
  artistList.setBounds(56, 56, 177, 17);
  trackList.setBounds(8, 80, 225, 161);
  // The list heights are whole 12-pixel rows plus 5: 17 is one row, 161 is 13 rows. Changing the
  // row height means recomputing them.
  for (ListBox* list : {&titleList, &artistList, &trackList}) list->setItemHeight(12);

  titleSetChoice.setBounds(16, 288, 113, 20);
  titleSetChoice.setItems({SJIS("(1) ﾀｲﾄﾙ-メイン"), SJIS("(2) ﾀｲﾄﾙ-サブ")});
  // Ends at 168 + 81 = 249, level with the right edge of the pages, 8 + 241.
  closeButton.setBounds(168, 288, 81, 25);
  closeButton.setCaption(SJIS("閉じる"));
  discCode.setBounds(264, 8, 129, 12);
  discCode.setCaption("CODE:##########");
  nameplate.setBounds(416, 16, 73, 13);
  nameplate.setFont(Font{{}, 13, clGray, true, true, 100, true});
  nameplate.setCaption("Tuvo32");
  programCaption.setBounds(304, 40, 106, 12);
  programCaption.setCaption(SJIS("プログラム演奏リスト"));
  programTimeBevel.setBounds(304, 60, 169, 37);
  programTimeCaption.setBounds(360, 70, 54, 12);
  programTimeCaption.setCaption(SJIS("演奏時間："));
  programTime.setBounds(416, 69, 41, 13);
  programTime.setColor(clSilver);
  programTime.setFont(Font{{}, 13, clBlack, true, false, 100, true});
  programTime.setAlignment(Alignment::Center);
  programTime.setCaption("00:00");
  programList.setBounds(304, 88, 169, 185);
  programList.setItemHeight(12);
  stepUpButton.setBounds(264, 120, 33, 25);
  stepUpButton.setCaption(SJIS("↑"));
  giveBackButton.setBounds(264, 160, 33, 25);
  giveBackButton.setCaption(SJIS("←"));
  stepDownButton.setBounds(264, 200, 33, 25);
  stepDownButton.setCaption(SJIS("↓"));
  clearProgramButton.setBounds(320, 288, 73, 25);
  clearProgramButton.setCaption(SJIS("クリア"));
  // Ends at 400 + 73 = 473, level with the program list, 304 + 169.
  storeProgramButton.setBounds(400, 288, 73, 25);
  storeProgramButton.setCaption(SJIS("登録"));
  // Between the title set and "閉じる": looks the disc's titles up for the title editor.
  lookupButton.setBounds(132, 288, 33, 25);
  lookupButton.setCaption(SJIS("検索"));
  lookupButton.setHint(SJIS("CD-Text とCDデータベースからタイトルを探す"), true);
  lookupButton.setEnabled(false);
  for (Label* label : {&discCode, &nameplate, &programCaption, &programTimeCaption})
    label->setColor(clBtnFace);

  setTabOrder({&titleList, &artistList, &trackList, &titleEdit, &storeTitleButton, &titleSetChoice,
               &lookupButton, &closeButton});
  // No control is in both lists, so these calls order each group but not one group after the
  // other.
  setTabOrder({&stepUpButton, &giveBackButton, &stepDownButton, &programList, &clearProgramButton,
               &storeProgramButton});
}

}  // namespace tuvo::views
