// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every event of the panel's controls, bound to the player's operation it asks for.
#include "views/panel/DeckPanel.h"

namespace tuvo::views {

using tuvo::widgets::MouseButton;

// Runs once from the constructor, after layOut, because trackButton(k) dereferences labels that
// layOut creates. The deck reference names the player object itself, so handlers capturing it stay
// valid after this function returns, as long as the player outlives them.
void DeckPanel::bindInput() {
  player::Player& deck = player_;
  window.onClose = [this] {
    // Stays empty when the window reports no frame place, so the player is told that the position
    // is unknown instead of getting a made-up 0, 0.
    std::optional<player::Player::WindowPlace> place;
    // Top goes first here, while window.moveTo takes left first.
    if (auto sector = window.framePlace()) place = {sector->top, sector->left};
    player_.close(place);
  };
  powerButton.onClick = [&deck] { deck.pressPower(); };
  stayOnTopButton.onClick = [&deck] { deck.pressStayOnTop(); };
  endButton.onClick = [this] { window.close(); };
  versionButton.onClick = [&deck] { deck.pressVersion(); };
  optionsButton.onClick = [&deck] { deck.pressOptions(); };
  previousButton.onClick = [&deck] { deck.pressPrevious(); };
  nextButton.onClick = [&deck] { deck.pressNext(); };
  // The right button on previous and next jumps to the mark of the track it reaches.
  previousButton.onMouseDown = [&deck](MouseButton button, int, int) {
    if (button == MouseButton::Right) deck.markJumpPrevious();
  };
  nextButton.onMouseDown = [&deck](MouseButton button, int, int) {
    if (button == MouseButton::Right) deck.markJumpNext();
  };
  playButton.onClick = [&deck] { deck.pressPlay(); };
  playButton.onMouseDown = [&deck](MouseButton button, int, int) {
    if (button == MouseButton::Right) deck.jumpToMarkFromPlay();
  };
  pauseButton.onClick = [&deck] { deck.pressPause(); };
  stopButton.onClick = [&deck] { deck.pressStop(); };
  stopButton.onMouseDown = [&deck](MouseButton button, int, int) {
    if (button == MouseButton::Right) deck.storeMark();
  };
  ejectButton.onClick = [&deck] { deck.pressEject(); };
  slider.onChange = [this](tuvo::widgets::TrackBarNotification notice) {
    player_.moveSlider(slider.position(), notice == tuvo::widgets::TrackBarNotification::EndOfMove);
  };
  repeatTrackSwitch.onClick = [&deck] { deck.pressRepeatTrack(); };
  repeatAllSwitch.onClick = [&deck] { deck.pressRepeatAll(); };
  programSwitch.onClick = [&deck] { deck.pressProgram(); };
  shuffleSwitch.onClick = [&deck] { deck.pressShuffle(); };
  autoPlaySwitch.onClick = [&deck] { deck.pressAutoPlay(); };
  // Counting starts at 1, as slot 0 of trackButtons holds no label. Each handler copies k, since
  // the loop variable is gone by the time an event arrives.
  for (int k = 1; k <= player::kTrackButtons; ++k) {
    tuvo::widgets::Label& button = trackButton(k);
    button.onClick = [&deck, k] { deck.clickTrackButton(k); };
    // Any mouse button gets through, with the right one flagged: a right press on button 7 calls
    // pressTrackButton(7, true).
    button.onMouseDown = [&deck, k](MouseButton pressed, int, int) {
      deck.pressTrackButton(k, pressed == MouseButton::Right);
    };
    button.onMouseUp = [&deck, k](MouseButton, int, int) { deck.releaseTrackButton(k); };
    button.onMouseMove = [&deck, k](int, int) { deck.hoverTrackButton(k); };
  }
  timeFigures.onMouseDown = [&deck](MouseButton, int, int) { deck.toggleTimeDisplay(); };
  // The handler doesn't say which label was pressed, so pressing mark 2 asks for a switch, not for
  // set 2.
  for (tuvo::widgets::Label* titleSetSwitch : {&titleLine, &titleSet1Mark, &titleSet2Mark}) {
    titleSetSwitch->onMouseDown = [&deck](MouseButton, int, int) {
      deck.switchTitleSetFromPanel();
    };
  }
}

}  // namespace tuvo::views
