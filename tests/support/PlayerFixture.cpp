// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/PlayerFixture.h"

#include <exception>

#include "platform/text/Cp932.h"

namespace tuvo::testing {

PlayerFixture::PlayerFixture() {
  // Events run by the clock pass through guarded(), so what they throw lands in shownErrors_
  // instead of escaping from advance(). The call is virtual, so a derived fixture's override takes
  // effect here too.
  clock.setEventBoundary([this](const std::function<void()>& event) { guarded(event); });
}

PlayerFixture::~PlayerFixture() = default;

std::unique_ptr<player::Player> PlayerFixture::makeDeck(metadata::TitleLookup* titleLookup) {
  files = std::make_unique<tuvo::catalogue::Catalogue>(folder.path() + "/");
  return std::make_unique<player::Player>(clock,
                                          std::make_unique<audio::CdAudioDevice>(drive, deviceLog),
                                          *files, titleLookup, diagnostics::standardError());
}

void PlayerFixture::start() {
  deck = makeDeck();
  // Only the start is guarded: an exception while makeDeck() builds the player reaches the test
  // itself.
  guarded([this] { deck->start(); });
}

void PlayerFixture::stop() {
  // The player goes first because it was handed *files, which the next line destroys.
  deck.reset();
  files.reset();
}

void PlayerFixture::guarded(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const std::exception& error) {
    shownErrors_.push_back(error.what());
  } catch (...) {
    shownErrors_.push_back("unknown error");
  }
}

void PlayerFixture::insertDiscOfSeconds(const std::vector<int>& seconds) {
  std::vector<long> sectors;
  // A CD second is 75 sectors, so a length of 3 becomes 225.
  for (int s : seconds) sectors.push_back(long(s) * 75);
  drive->insertDisc(sectors);
}

void PlayerFixture::startPastTheGreeting(const std::vector<int>& seconds) {
  insertDiscOfSeconds(seconds);
  start();
  advance(1500);
  // Cleared last, so commands() and orders() begin with what the test itself causes.
  clearCommands();
}

void PlayerFixture::changeDisc(const std::vector<long>& trackSectors) {
  drive->takeOutDisc();
  advance(2000);
  drive->insertDisc(trackSectors);
  advance(1000);
}

audio::DriveMode PlayerFixture::driveMode() const {
  return drive->mode();
}

std::vector<std::string> PlayerFixture::orders() const {
  std::vector<std::string> kept;
  for (const std::string& command : commands()) {
    // Searching backwards from position 0 can match only at the very start, so a command with
    // "status" further along is kept.
    if (command.rfind("status", 0) != 0) kept.push_back(command);
  }
  return kept;
}

std::string PlayerFixture::catalogue(int file) const {
  // 0 reads TUVO.DAT and any other number TUVO.DA2.
  return readFile(folder.file(file == 0 ? "TUVO.DAT" : "TUVO.DA2"));
}

std::vector<std::string> PlayerFixture::errors() const {
  return shownErrors_;
}

std::string sjis(const char* utf8) {
  return text::literal(utf8);
}

}  // namespace tuvo::testing
