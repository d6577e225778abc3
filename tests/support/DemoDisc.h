// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Discs the tests play: made by make_demo_disc (an image, or a rip of it), and played to
// their end.

#include <string>

namespace tuvo::audio {
class MediaPlayer;
}

namespace tuvo::testing {

// Runs make_demo_disc on folder with these further arguments ("--seconds 3,4 --name disc",
// "--rip flac", "--address"); a failure fails the test.
void makeDemoDisc(const std::string& folder, const std::string& arguments);

// Waits for the drive to finish what it was asked (play to the end of the disc); false when it
// is still playing after a minute.
bool waitUntilStopped(audio::MediaPlayer& player);

}  // namespace tuvo::testing
