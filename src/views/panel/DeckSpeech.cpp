// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the panel, in plain words in the desktop's language, and the
// names of the right button's actions that the keyboard reaches too.
#include <string>

#include "platform/text/Cp932.h"
#include "views/panel/DeckPanel.h"
#include "views/panel/DeckWords.h"

using namespace tuvo::widgets;

namespace tuvo::views {

namespace {

constexpr const char* kContext = "DeckPanel";

std::string said(const char* english) {
  return spoken(kContext, english);
}

}  // namespace

DeckPanel::SpokenWords::SpokenWords()
    : ready(said("Ready")),
      playing(said("Playing")),
      paused(said("Paused")),
      stopped(said("Stopped")),
      off(said("Off")),
      currentTrack(said("current track")),
      pressed(said("pressed")),
      lit(said("lit")),
      dark(said("dark, no track")),
      switchOn(said("on")),
      switchOff(said("off")),
      track(said("Track %1")),
      titleAfter(said(", ")),
      time(said("Time %1")),
      timeLeft(said("Time left %1")),
      total(said("%1 tracks, %2 in all")) {}

namespace {

// format with %1 (and %2) replaced, as Qt's arg() would.
std::string filled(std::string format, const std::string& first, const std::string& second = {}) {
  if (std::size_t at = format.find("%2"); at != std::string::npos) format.replace(at, 2, second);
  if (std::size_t at = format.find("%1"); at != std::string::npos) format.replace(at, 2, first);
  return format;
}

const std::string& playStateWords(const DeckPanel::SpokenWords& words, const std::string& mode) {
  static const std::string none;
  if (mode == "Ready") return words.ready;
  if (mode == "Play") return words.playing;
  if (mode == "Pause") return words.paused;
  if (mode == "Stop") return words.stopped;
  if (mode == "OFF") return words.off;
  return none;
}

const std::string& lightWords(const DeckPanel::SpokenWords& words, player::TrackLight light) {
  switch (light) {
    case player::TrackLight::Current:
      return words.currentTrack;
    case player::TrackLight::Pressed:
      return words.pressed;
    case player::TrackLight::Lit:
      return words.lit;
    case player::TrackLight::Dark:
      break;
  }
  return words.dark;
}

// "12-45:12": twelve tracks, forty-five minutes and twelve seconds in all.
std::string totalWords(const DeckPanel::SpokenWords& words, const std::string& figures) {
  const std::size_t dash = figures.find('-');
  if (dash == std::string::npos) return figures;
  return filled(words.total, std::to_string(std::atoi(figures.substr(0, dash).c_str())),
                figures.substr(dash + 1));
}

// A switch is checked when on; its description says so too, for the readers that do not speak
// a push button's checked state.
void showSwitch(const DeckPanel::SpokenWords& words, Button& button, bool on) {
  button.setChecked(on);
  button.setAccessibleDescription(on ? words.switchOn : words.switchOff);
}

}  // namespace

void DeckPanel::prepareSpeech() {
  words_ = std::make_unique<SpokenWords>();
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
  titleSet1Mark.setAccessibleName(said("Title set 1 shown"));
  titleSet2Mark.setAccessibleName(said("Title set 2 shown"));
  newDiscLamp.setAccessibleName(said("New disc, not yet in the catalogue"));

  // The lamps repeat what their switches say; the captions over the figures are in the
  // figures' names; the rest is decoration.
  for (Control* repeated : std::initializer_list<Control*>{
           &powerLamp, &stayOnTopLamp, &repeatTrackLamp, &repeatAllLamp, &programLamp, &shuffleLamp,
           &autoPlayLamp, &trackCaption, &timeCaption, &totalCaption, &timeSign}) {
    repeated->setAccessibleHidden(true);
  }

  for (int k = 1; k <= player::kTrackButtons; ++k)
    trackButton(k).setSecondaryAction(said("Jump to the mark of this track"));
  speakOnRequest();
}

// What changes every second, or matters only when asked, is put into words only when a reader
// asks: the time display and each track button's number, title and light.
void DeckPanel::speakOnRequest() {
  timeFigures.setAccessibleTextSources(
      [this] {
        const player::Player& deck = player_;
        return filled(deck.timeSign().empty() ? words_->time : words_->timeLeft,
                      deck.timeFigures());
      },
      {});
  for (int k = 1; k <= player::kTrackButtons; ++k) {
    auto name = [this, k] {
      const player::Player& deck = player_;
      const player::TrackButton& state = deck.trackButton(k);
      const int number = state.number == 0 ? k : state.number;
      std::string said = filled(words_->track, std::to_string(number));
      if (state.light != player::TrackLight::Dark && number <= deck.trackCount()) {
        const std::string& title = deck.title(number);
        if (!title.empty() && title != tuvo::text::absentMarker())
          said += words_->titleAfter + tuvo::text::toUtf8(title);
      }
      return said;
    };
    auto light = [this, k] { return lightWords(*words_, player_.trackButton(k).light); };
    trackButton(k).setAccessibleTextSources(name, light);
  }
}

void DeckPanel::drawSpeech() {
  const player::Player& deck = player_;
  const SpokenWords& words = *words_;
  showSwitch(words, powerButton, deck.powerOn());
  showSwitch(words, stayOnTopButton, deck.stayOnTop());
  const player::Modes& modes = deck.modes();
  showSwitch(words, repeatTrackSwitch, modes.repeatTrack);
  showSwitch(words, repeatAllSwitch, modes.repeatAll);
  showSwitch(words, programSwitch, modes.program);
  showSwitch(words, shuffleSwitch, modes.shuffle);
  showSwitch(words, autoPlaySwitch, modes.autoPlay);

  // Announced, in one breath: a new play state, track, title or title line message. The running
  // seconds and the track buttons are there for the asking (speakOnRequest), never announced.
  std::string news;
  auto tell = [&news, &words](Control& display, std::string name) {
    if (!display.setAccessibleName(name) || name.empty()) return;
    if (!news.empty()) news += words.titleAfter;
    news += name;
  };
  tell(modeText, playStateWords(words, deck.modeText()));
  tell(trackFigure, filled(words.track, std::to_string(std::atoi(deck.trackFigure().c_str()))));
  tell(titleLine, tuvo::text::toUtf8(deck.titleLine()));
  // A drive that could not be opened says why, where the user looks and a reader reads.
  titleLine.setAccessibleDescription(deck.openProblem().empty()
                                         ? said("Switches between the two title sets")
                                         : deck.openProblem());
  if (!news.empty()) window.announce(news);
  totalFigures.setAccessibleName(totalWords(words, deck.totalFigures()));
  slider.setAccessibleValue(deck.shownSeconds());

  titleSet1Mark.setAccessibleHidden(!(deck.titleSetShown() && deck.titleSet() == 0));
  titleSet2Mark.setAccessibleHidden(!(deck.titleSetShown() && deck.titleSet() == 1));
  newDiscLamp.setAccessibleHidden(!deck.newDisc());
}

}  // namespace tuvo::views
