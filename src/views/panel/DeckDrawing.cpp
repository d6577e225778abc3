// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The panel drawn from the player: every caption, colour and enabled state in one place.

#include "platform/widgets/Application.h"
#include "platform/widgets/Color.h"
#include "views/panel/DeckPanel.h"
#include "views/panel/DeckWords.h"

namespace tuvo::views {

using namespace tuvo::widgets;

namespace {

void light(Label& lamp, bool on, TColor onColour) {
  lamp.setColor(on ? onColour : clBlack);
  lamp.setFontColor(on ? clBlack : clWhite);
}

int placeOnAxis(int stored, int windowExtent, int screenExtent) {
  // The stored coordinate, unless it is negative or would put the far edge beyond the screen;
  // then the centred one (which is negative for a window larger than the screen).
  if (stored < 0 || stored + windowExtent > screenExtent) return (screenExtent - windowExtent) / 2;
  return stored;
}

TColor colourOf(player::TrackLight lit) {
  switch (lit) {
    case player::TrackLight::Lit:
      return clBlue;
    case player::TrackLight::Current:
      return clRed;
    case player::TrackLight::Pressed:
      return clLime;
    case player::TrackLight::Dark:
      break;
  }
  return clGray;
}

}  // namespace

DeckPanel::DeckPanel(player::Player& player) : player_(player) {
  layOut();
  prepareSpeech();
  bindInput();
  observation_ = player_.observe([this](player::PlayerEvent event) { heard(event); });
  draw();
}

DeckPanel::~DeckPanel() {
  player_.stopObserving(observation_);
}

void DeckPanel::placeAsStored() {
  ScreenSize screen = Application::instance().screenSize();
  int top = placeOnAxis(player_.storedTop(), window.outerHeight(), screen.height);
  int left = placeOnAxis(player_.storedLeft(), window.outerWidth(), screen.width);
  window.moveTo(left, top);
}

void DeckPanel::heard(player::PlayerEvent event) {
  switch (event) {
    case player::PlayerEvent::Changed:
      draw();
      break;
    case player::PlayerEvent::LightingNextTrack:
      // The disc's greeting: the panel shows itself before each track's light comes on (each
      // light is a step of its own, so the window paints in between).
      draw();
      break;
    default:
      break;
  }
}

void DeckPanel::draw() {
  const player::Player& deck = player_;
  powerLamp.setBrushColor(deck.powerOn() ? clRed : clBlack);
  stayOnTopLamp.setBrushColor(deck.stayOnTop() ? clYellow : clBlack);
  window.setStayOnTop(deck.stayOnTop());

  // The greeting takes Pow out of use for a moment, and the keyboard focus moves on to Top: the
  // focus Pow had, or the window opens with, comes back to Pow once the greeting ends, unless
  // the user took it elsewhere meanwhile.
  const bool powerUsable = deck.powerSwitchUsable();
  if (!powerUsable && powerButton.focused()) focusAwaitsPower_ = true;
  powerButton.setEnabled(powerUsable);
  if (powerUsable && focusAwaitsPower_) {
    focusAwaitsPower_ = false;
    if (!window.hasFocusedControl() || stayOnTopButton.focused()) powerButton.setFocus();
  }
  for (Control* control : std::initializer_list<Control*>{
           &previousButton, &nextButton, &playButton, &pauseButton, &stopButton, &optionsButton}) {
    control->setEnabled(deck.transportUsable());
  }
  ejectButton.setEnabled(deck.ejectUsable());

  const std::string mode = deck.modeText();
  if (!mode.empty()) modeText.setFontColor(deck.modeTextBright() ? clYellow : clRed);
  modeText.setCaption(mode);
  const player::Modes& modes = deck.modes();
  light(repeatTrackLamp, modes.repeatTrack, clFuchsia);
  light(repeatAllLamp, modes.repeatAll, clFuchsia);
  light(programLamp, modes.program, clYellow);
  light(shuffleLamp, modes.shuffle, clAqua);
  light(autoPlayLamp, modes.autoPlay, clLime);
  newDiscLamp.setColor(deck.newDisc() ? clAqua : clBlack);
  titleSet1Mark.setColor(deck.titleSetShown() && deck.titleSet() == 0 ? clYellow : clGray);
  titleSet2Mark.setColor(deck.titleSetShown() && deck.titleSet() == 1 ? clYellow : clGray);

  trackFigure.setCaption(deck.trackFigure());
  timeSign.setCaption(deck.timeSign());
  timeFigures.setCaption(deck.timeFigures());
  totalFigures.setCaption(deck.totalFigures());
  titleLine.setCaption(deck.titleLine());
  if (deck.openProblem() != titleLine.hint()) titleLine.setHint(deck.openProblem(), true);
  slider.setRange(0, deck.sliderMax());
  slider.setPosition(deck.sliderPosition());
  drawTrackButtons();
  drawSpeech();
}

void DeckPanel::drawTrackButtons() {
  for (int k = 1; k <= player::kTrackButtons; ++k) {
    const player::TrackButton& state = player_.trackButton(k);
    Label& button = trackButton(k);
    button.setColor(colourOf(state.light));
    button.setFontColor(state.brightText ? clWhite : clBlack);
    button.setCaption(state.number == 0 ? "" : std::to_string(state.number));
  }
}

}  // namespace tuvo::views
