// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player over a simulated drive, on the manual clock, with the catalogue files in a fresh
// folder, and no window: its operations are what the user's input asks for.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/device/CommandLog.h"
#include "audio/transport/SimulatedDrive.h"
#include "catalogue/Catalogue.h"
#include "platform/time/Clock.h"
#include "player/Player.h"
#include "support/TempFolder.h"

namespace tuvo::testing {

class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture();
  ~PlayerFixture() override;

  // Makes the player and switches it on with whatever the drive holds.
  virtual void start();
  // The player over the simulated drive, the device it drives keeping the command log, with the
  // catalogue files made.
  std::unique_ptr<player::Player> makeDeck(metadata::TitleLookup* titleLookup = nullptr);
  // Ends the player as the program's end does, and forgets it.
  virtual void stop();
  // Lengths in whole seconds, or in sectors for the detailed ones.
  void insertDiscOfSeconds(const std::vector<int>& seconds);
  // A disc of these lengths in seconds, loaded and past the Ready pause, with the drive's log
  // cleared.
  void startPastTheGreeting(const std::vector<int>& seconds);
  // Plays a track as a click on its line in the dialog's track list does.
  void playTrack(int track) { deck->chooseTrackLine(track - 1); }
  // Takes the disc out, lets the player notice it (after any pending message), and puts the
  // given one in; the next tick loads it.
  void changeDisc(const std::vector<long>& trackSectors);
  // Runs an operation inside the error boundary, as an event of the program runs: an error is
  // shown (here, kept for errors()), not thrown.
  virtual void guarded(const std::function<void()>& operation);

  void advance(int ms) { clock.advance(ms); }
  // What the player asked of the CD audio device, in order.
  std::vector<std::string> commands() const { return deviceLog->described(); }
  void clearCommands() { deviceLog->clear(); }
  // The drive's mode, asked of the drive itself.
  audio::DriveMode driveMode() const;
  // What the player told the drive to do, leaving out the questions it asked.
  std::vector<std::string> orders() const;
  std::string catalogue(int file) const;
  // The errors shown, in order.
  virtual std::vector<std::string> errors() const;

  TempFolder folder;
  timing::ManualClock clock;
  std::shared_ptr<audio::SimulatedDrive> drive = std::make_shared<audio::SimulatedDrive>(clock);
  std::shared_ptr<audio::CommandLog> deviceLog = std::make_shared<audio::CommandLog>();
  std::unique_ptr<tuvo::catalogue::Catalogue> files;
  std::unique_ptr<player::Player> deck;

 private:
  std::vector<std::string> shownErrors_;
};

// A UTF-8 literal as the code page 932 bytes the player holds.
std::string sjis(const char* utf8);

}  // namespace tuvo::testing
