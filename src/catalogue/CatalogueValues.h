// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the catalogue's stored values: the program, the time table and the marks. Each takes
// whatever a hand-edited file may hold and gives a value the player can use.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "audio/disc/DiscTime.h"

namespace tuvo::catalogue {

// The track of step `step` (from 0) of a stored program, two decimal digits a step; 0 when the
// step's two characters are not digits or the program is shorter.
int programStepTrack(std::string_view program, std::size_t step);

// The program's steps that name a track of the disc (1 to trackCount), in playing order; steps
// naming tracks the disc lacks are left out.
std::vector<int> programSteps(std::string_view program, int trackCount);

// A disc's time table from its length and its tracks' lengths (packed MSF: minutes in the low
// byte, seconds in the next), two characters an entry.
std::string makeTimeTable(std::uint32_t discLength, const std::vector<std::uint32_t>& trackLengths);
// The same from the lengths as the drive tells them.
std::string makeTimeTable(const audio::DiscTime& discLength,
                          const std::vector<audio::DiscTime>& trackLengths);

// Entry `entry` of a time table (0 the disc, then the tracks) as "MM:SS": two characters an
// entry, each value plus 33. "00:00" beyond the table's end.
std::string trackTime(std::string_view table, int entry);
// The same time in whole seconds, read back from its text.
int trackSeconds(std::string_view table, int entry);

// Where a stored mark plays from, as a packed TMSF position on track `track`: six hexadecimal
// digits of the position at the mark's front, else the track's start.
std::uint32_t markStart(std::string_view mark, int track);
// The same as the place on the disc it stands for.
audio::TrackTime markPosition(std::string_view mark, int track);
// The mark stored for a place: its sectors, seconds and minutes, two hexadecimal digits each
// ("0A0100": sector 10 of second 1 of minute 0), as the packed position's first six digits.
std::string markOf(const audio::TrackTime& place);

// "%.2d": at least two decimal digits, zero-filled, as track keys and the panel's figures are.
std::string twoDigits(int n);
// "MM:SS" of the panel and the catalogue's times, each part "%.2d".
std::string minutesAndSeconds(int minutes, int seconds);

}  // namespace tuvo::catalogue
