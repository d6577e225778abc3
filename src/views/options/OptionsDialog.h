// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog: the disc's track list, the title editor and the program editor. Like the
// panel it draws the player's state in one place and turns input into the player's operations.
//   OptionsLayout.cpp   the controls
//   OptionsInput.cpp    their events, and the questions a title lookup asks
//   OptionsDrawing.cpp  what they show, from the player
//   OptionsSpeech.cpp   what a screen reader hears of them

#include <string>
#include <vector>

#include "platform/widgets/Button.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/Shape.h"
#include "platform/widgets/TabControl.h"
#include "player/Player.h"

namespace tuvo::views {

class OptionsDialog {
 public:
  // Made hidden; it shows itself when the player opens it.
  explicit OptionsDialog(player::Player& player);
  ~OptionsDialog();
  // Shown and raised as the player asks, for a dialog made once it was asked for.
  void showAsAsked() { heard(player::PlayerEvent::OptionsRaised); }
  OptionsDialog(const OptionsDialog&) = delete;
  OptionsDialog& operator=(const OptionsDialog&) = delete;

  tuvo::widgets::Form window{"frmSub"};
  tuvo::widgets::TabControl pages{&window, "TabControl1"};
  tuvo::widgets::Label titleCaption{&pages, "Label1"};
  tuvo::widgets::Label artistCaption{&pages, "Label2"};
  tuvo::widgets::Button storeTitleButton{&pages, "btnTouroku"};
  tuvo::widgets::Edit titleEdit{&pages, "Edit1"};
  tuvo::widgets::ListBox titleList{&pages, "lstMain0"};
  tuvo::widgets::ListBox artistList{&pages, "lstMain1"};
  tuvo::widgets::ListBox trackList{&pages, "lstMain2", true};
  tuvo::widgets::ComboBox titleSetChoice{&window, "cmbTit"};
  tuvo::widgets::Button closeButton{&window, "Button2"};
  tuvo::widgets::Label discCode{&window, "lblCDcode"};
  tuvo::widgets::Label nameplate{&window, "Label5"};
  tuvo::widgets::Label programCaption{&window, "Label6"};
  tuvo::widgets::Bevel programTimeBevel{&window, "Bevel1", tuvo::widgets::BevelStyle::Lowered};
  tuvo::widgets::Label programTimeCaption{&window, "Label4"};
  tuvo::widgets::Label programTime{&window, "lblTime"};
  tuvo::widgets::ListBox programList{&window, "lstPrg"};
  tuvo::widgets::Button stepUpButton{&window, "btnUp"};
  tuvo::widgets::Button giveBackButton{&window, "btnLeft"};
  tuvo::widgets::Button stepDownButton{&window, "btnDown"};
  tuvo::widgets::Button clearProgramButton{&window, "btnClr"};
  tuvo::widgets::Button storeProgramButton{&window, "btnTouroku2"};
  tuvo::widgets::Button lookupButton{&window, "btnLookup"};  // titles from the disc and databases

  // The dialog's two widths and the track list's two heights follow from where the controls
  // stand.
  int narrowWidth() const;
  int wideWidth() const;
  int tallListHeight() const;
  int shortListHeight() const;

 private:
  void layOut();
  void prepareSpeech();
  void bindInput();
  void draw();
  void heard(player::PlayerEvent event);
  void storeTitle();
  void lookUpTitles();
  void takeLookupResult(const metadata::LookupResult& result);

  player::Player& player_;
  int observation_ = -1;
};

}  // namespace tuvo::views
