// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The deck's front panel: the main window. It draws the player's state in one place (draw) and
// turns clicks into the player's operations; it holds no state of its own.
//   DeckLayout.cpp   places, sizes, colours, fonts, captions, hints and tab order
//   DeckInput.cpp    each control's events bound to the player
//   DeckDrawing.cpp  every control's caption, colour and enabled state from the player
//   DeckSpeech.cpp   what a screen reader hears of each control, and the keyboard's ways in

#include <array>
#include <memory>

#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/Shape.h"
#include "platform/widgets/TrackBar.h"
#include "player/Player.h"

namespace tuvo::views {

class DeckPanel {
 public:
  explicit DeckPanel(player::Player& player);
  ~DeckPanel();
  DeckPanel(const DeckPanel&) = delete;
  DeckPanel& operator=(const DeckPanel&) = delete;

  // Moves the window where the catalogue says it last was, or to the middle of the screen.
  void placeAsStored();

  // The controls by what they are; their names as objects are the original form's.
  tuvo::widgets::Form window{"frmMain"};
  tuvo::widgets::Shape powerLamp{&window, "ShpPow"};
  tuvo::widgets::Bevel transportBevel{&window, "Bevel2", tuvo::widgets::BevelStyle::Lowered};
  tuvo::widgets::Shape stayOnTopLamp{&window, "shpTop"};
  tuvo::widgets::Label jumpCaption{&window, "Label4"};
  tuvo::widgets::Label markCaption{&window, "Label5"};
  tuvo::widgets::Button powerButton{&window, "btnPow"};
  tuvo::widgets::Button stayOnTopButton{&window, "btnTop"};
  tuvo::widgets::Button endButton{&window, "btnEnd"};
  tuvo::widgets::BitmapButton previousButton{&window, "bbnPrev"};
  tuvo::widgets::BitmapButton nextButton{&window, "bbnNext"};
  tuvo::widgets::BitmapButton stopButton{&window, "bbnStop"};
  tuvo::widgets::BitmapButton pauseButton{&window, "bbnPau"};
  tuvo::widgets::BitmapButton ejectButton{&window, "bbnEjt"};
  tuvo::widgets::Button optionsButton{&window, "BtnOpt"};
  tuvo::widgets::Button versionButton{&window, "btnVer"};
  tuvo::widgets::Panel display{&window, "Panel1"};
  tuvo::widgets::BitmapButton playButton{&window, "bbnPlay"};

  tuvo::widgets::Label timeFigures{&display, "lblMain2"};
  tuvo::widgets::Label totalFigures{&display, "lblTotal"};
  tuvo::widgets::Label modeText{&display, "lblMode"};
  tuvo::widgets::Label repeatTrackLamp{&display, "lblRep"};
  tuvo::widgets::Label repeatAllLamp{&display, "lblErs"};
  tuvo::widgets::Label programLamp{&display, "lblProg"};
  tuvo::widgets::Label timeSign{&display, "lblMain1"};
  std::array<std::unique_ptr<tuvo::widgets::Label>, player::kTrackButtons + 1> trackButtons;
  tuvo::widgets::Label trackFigure{&display, "lblEx"};
  tuvo::widgets::Shape nameplateStrip{&display, "Shape1"};
  tuvo::widgets::Label nameplate{&display, "Label11"};
  tuvo::widgets::Label newDiscLamp{&display, "lblNew"};
  tuvo::widgets::Label shuffleLamp{&display, "lblSfl"};
  tuvo::widgets::Label trackCaption{&display, "Label1"};
  tuvo::widgets::Label timeCaption{&display, "Label2"};
  tuvo::widgets::Label totalCaption{&display, "Label3"};
  tuvo::widgets::Label autoPlayLamp{&display, "lblAut"};
  tuvo::widgets::Label titleLine{&display, "lblMain3"};
  tuvo::widgets::Label titleSet2Mark{&display, "lblTm_2"};
  tuvo::widgets::Label titleSet1Mark{&display, "lblTm_1"};
  tuvo::widgets::Button repeatTrackSwitch{&display, "btnRep"};
  tuvo::widgets::Button repeatAllSwitch{&display, "btnErs"};
  tuvo::widgets::Button programSwitch{&display, "btnProg"};
  tuvo::widgets::Button shuffleSwitch{&display, "btnSfl"};
  tuvo::widgets::TrackBar slider{&display, "TrackBar1"};
  tuvo::widgets::Button autoPlaySwitch{&display, "btnAut"};

  tuvo::widgets::Label& trackButton(int k) { return *trackButtons[std::size_t(k)]; }

  struct SpokenWords;  // what a reader hears, translated once

 private:
  void layOut();
  void bindInput();
  void draw();
  void drawTrackButtons();
  void prepareSpeech();
  void speakOnRequest();
  void drawSpeech();
  void heard(player::PlayerEvent event);

  player::Player& player_;
  std::unique_ptr<SpokenWords> words_;
  int observation_ = -1;
  bool focusAwaitsPower_ = true;  // the window opens with the focus on Pow
};

}  // namespace tuvo::views
