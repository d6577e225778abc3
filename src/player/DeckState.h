// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain values the deck shows: the play state, the five modes, the twenty track buttons.

#include <string>

namespace tuvo::player {

enum class PlayState { Off, NoDisc, Ready, Playing, Paused, Stopped };

struct Modes {
  bool repeatTrack = false;  // REP_1
  bool repeatAll = false;    // REP_A
  bool program = false;      // PROG
  bool shuffle = false;      // SHUFL
  bool autoPlay = false;     // AUTO: play starts by itself once a disc has been greeted
};

// A track button's light: dark buttons take no input.
enum class TrackLight { Dark, Lit, Current, Pressed };

struct TrackButton {
  int number = 0;  // the track it stands for; 0 shows nothing
  TrackLight light = TrackLight::Dark;
  bool brightText = false;  // white figures once a disc has lit the buttons, black before
  bool operator==(const TrackButton&) const = default;
};

inline constexpr int kTrackButtons = 20;

// What the deck's events tell its observers.
enum class PlayerEvent {
  Changed,            // some state changed: redraw from the model
  LightingNextTrack,  // a disc is being greeted: show the panel before the next light comes on
  Seeked,             // play jumped within a track (the slider, a mark)
  OptionsRaised,      // the options dialog was asked for
  TitleEntryChosen,   // the title editor took up another entry: its text is ready to be typed
};

}  // namespace tuvo::player
