// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the panel, in plain words in the desktop's language, and the
// names of the right button's actions that the keyboard reaches too.
#include <string>

#include "platform/text/Cp932.h"
#include "views/panel/DeckPanel.h"

using namespace tuvo::widgets;

namespace views {

namespace {

constexpr const char* kContext = "DeckPanel";

std::string said(const char* english, std::initializer_list<std::string> arguments = {}) {
  return spoken(kContext, english, arguments);
}

std::string playStateWords(const std::string& modeText) {
  if (modeText == "Ready") return said("Ready");
  if (modeText == "Play") return said("Playing");
  if (modeText == "Pause") return said("Paused");
  if (modeText == "Stop") return said("Stopped");
  if (modeText == "OFF") return said("Off");
  return {};
}

std::string lightWords(player::TrackLight light) {
  switch (light) {
    case player::TrackLight::Current:
      return said("current track");
    case player::TrackLight::Pressed:
      return said("pressed");
    case player::TrackLight::Lit:
      return said("lit");
    case player::TrackLight::Dark:
      break;
  }
  return said("dark, no track");
}

// "12-45:12": twelve tracks, forty-five minutes and twelve seconds in all.
std::string totalWords(const std::string& figures) {
  const std::size_t dash = figures.find('-');
  if (dash == std::string::npos) return figures;
  return said("%1 tracks, %2 in all",
              {std::to_string(std::atoi(figures.substr(0, dash).c_str())), figures.substr(dash + 1)});
}

// A switch is checked when on; its description says so too, for the readers that do not speak
// a push button's checked state.
void showSwitch(Button& button, bool on) {
  button.setChecked(on);
  button.setAccessibleDescription(on ? said("on") : said("off"));
}

}  // namespace

void DeckPanel::prepareSpeech() {
  window.setAccessibleDescription(said("CD player"));
  display.setAccessibleName(said("Display"));
  powerButton.setAccessibleName(said("Power"));
  stayOnTopButton.setAccessibleName(said("Keep on top"));
  endButton.setAccessibleName(said("Quit"));
  previousButton.setAccessibleName(said("Previous track"));
  previousButton.setSecondaryAction(said("Jump to the mark of the previous track"));
  nextButton.setAccessibleName(said("Next track"));
  nextButton.setSecondaryAction(said("Jump to the mark of the next track"));
  playButton.setAccessibleName(said("Play"));
  playButton.setSecondaryAction(said("Jump to the mark"));
  pauseButton.setAccessibleName(said("Pause"));
  stopButton.setAccessibleName(said("Stop"));
  stopButton.setSecondaryAction(said("Store a mark here"));
  ejectButton.setAccessibleName(said("Eject"));
  optionsButton.setAccessibleName(said("Options"));
  versionButton.setAccessibleName(said("Version"));
  repeatTrackSwitch.setAccessibleName(said("Repeat one track"));
  repeatAllSwitch.setAccessibleName(said("Repeat all tracks"));
  programSwitch.setAccessibleName(said("Program play"));
  shuffleSwitch.setAccessibleName(said("Shuffle play"));
  autoPlaySwitch.setAccessibleName(said("Auto play"));
  slider.setAccessibleName(said("Position in the track"));
  slider.setAccessibleDescription(said("seconds"));
  modeText.setAccessibleDescription(said("Play state"));
  timeFigures.setAccessibleDescription(said("Switches between the time played and the time left"));
  titleLine.setAccessibleDescription(said("Switches between the two title sets"));
  titleSet1Mark.setAccessibleName(said("Title set 1 shown"));
  titleSet2Mark.setAccessibleName(said("Title set 2 shown"));
  newDiscLamp.setAccessibleName(said("New disc, not yet in the catalogue"));

  // The lamps repeat what their switches say; the captions over the figures are in the
  // figures' names; the rest is decoration.
  for (Control* repeated : std::initializer_list<Control*>{
           &powerLamp, &stayOnTopLamp, &repeatTrackLamp, &repeatAllLamp, &programLamp,
           &shuffleLamp, &autoPlayLamp, &trackCaption, &timeCaption, &totalCaption, &timeSign}) {
    repeated->setAccessibleHidden(true);
  }

  for (int k = 1; k <= player::kTrackButtons; ++k)
    trackButton(k).setSecondaryAction(said("Jump to the mark of this track"));
}

void DeckPanel::drawSpeech() {
  const player::Player& deck = player_;
  showSwitch(powerButton, deck.powerOn());
  showSwitch(stayOnTopButton, deck.stayOnTop());
  const player::Modes& modes = deck.modes();
  showSwitch(repeatTrackSwitch, modes.repeatTrack);
  showSwitch(repeatAllSwitch, modes.repeatAll);
  showSwitch(programSwitch, modes.program);
  showSwitch(shuffleSwitch, modes.shuffle);
  showSwitch(autoPlaySwitch, modes.autoPlay);

  // Announced: the play state, the track, the title line's texts and messages. The running
  // seconds are there for the asking, never announced.
  modeText.setAccessibleName(playStateWords(deck.modeText()));
  trackFigure.setAccessibleName(
      said("Track %1", {std::to_string(std::atoi(deck.trackFigure().c_str()))}));
  titleLine.setAccessibleName(tuvo::text::toUtf8(deck.titleLine()));
  totalFigures.setAccessibleName(totalWords(deck.totalFigures()));
  const std::string& figures = deck.timeFigures();
  timeFigures.setAccessibleName(
      deck.timeSign().empty() ? said("Time %1", {figures}) : said("Time left %1", {figures}),
      false);
  slider.setAccessibleValue(deck.shownSeconds());

  titleSet1Mark.setAccessibleHidden(!(deck.titleSetShown() && deck.titleSet() == 0));
  titleSet2Mark.setAccessibleHidden(!(deck.titleSetShown() && deck.titleSet() == 1));
  newDiscLamp.setAccessibleHidden(!deck.newDisc());

  for (int k = 1; k <= player::kTrackButtons; ++k) {
    const player::TrackButton& state = deck.trackButton(k);
    Label& button = trackButton(k);
    const int number = state.number == 0 ? k : state.number;
    std::string name = said("Track %1", {std::to_string(number)});
    if (state.light != player::TrackLight::Dark && number <= deck.trackCount()) {
      const std::string& title = deck.title(number);
      if (!title.empty() && title != tuvo::text::absentMarker())
        name += said(", ") + tuvo::text::toUtf8(title);
    }
    button.setAccessibleName(std::move(name));
    button.setAccessibleDescription(lightWords(state.light));
  }
}

}  // namespace views
