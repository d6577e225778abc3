// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's construction, its observers and the state it answers questions about.
#include "player/Player.h"

#include <exception>
#include <random>

#include "catalogue/CatalogueValues.h"
#include "metadata/TitleLookup.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/text/Cp932.h"

namespace tuvo::player {

Player::Player(tuvo::timing::Clock& clock, std::unique_ptr<audio::CdAudioDevice> device,
               catalogue::Catalogue& catalogue, metadata::TitleLookup* titleLookup,
               diagnostics::Reporter& reporter)
    : clock_(clock),
      catalogue_(catalogue),
      device_(std::move(device)),
      reporter_(reporter),
      pollTimer_(clock),
      messages_(clock),
      greeting_(clock),
      order_(std::random_device{}()),
      lookup_(titleLookup) {
  // Button k sits at index k, so the array has one element more than there are buttons, and
  // element 0 gets no number here.
  for (int k = 1; k <= kTrackButtons; ++k) trackButtons_[std::size_t(k)].number = k;
  pollTimer_.onTimer = [this] {
    Batch batch(*this);
    // A tick that finds nothing to change keeps quiet, so observers do not redraw at every poll.
    if (!poll()) batch.changedNothing();
  };
  messages_.onTimeUp = [this] {
    Batch batch(*this);
    messageGone();
  };
}

Player::~Player() {
  if (lookup_) lookup_->cancel();  // its answer would come to a player no longer there
}

Player::Batch::Batch(Player& player) : player_(player) {
  ++player_.batchDepth_;
}

// Operations call each other, so only the batch that brings the depth back to 0 tells.
// closeOptions() calling dropLookedUpTitles() goes 1, 2, 1, 0 and gives one Changed.
// changedNothing() on an inner batch therefore has no effect. The depth is already 0 when
// observers run, so an operation called by one of them is a new outermost batch and tells again.
Player::Batch::~Batch() {
  if (--player_.batchDepth_ == 0 && !changedNothing_) player_.tell(PlayerEvent::Changed);
}

int Player::observe(Observer observer) {
  observers_.emplace_back(nextObserverId_, std::move(observer));
  // Numbers count up from 0 and are not reused after stopObserving(), so an old one cannot remove
  // a later observer.
  return nextObserverId_++;
}

void Player::stopObserving(int id) {
  std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

// An observer draws or announces; one that fails must not stop the others or the operation.
void Player::tell(PlayerEvent event) {
  // Iterates over a copy, because an observer may call observe() or stopObserving() while it runs.
  // One removed meanwhile still hears this event.
  auto observers = observers_;
  for (auto& [id, observer] : observers) {
    try {
      // Batch tells from its destructor, where an escaping exception would end the program.
      observer(event);
    } catch (const std::exception& error) {
      reporter_.warn("", error.what());
    }
  }
}

int Player::storedTop() {
  return catalogue_.readIntegerSetting("Top");
}

int Player::storedLeft() {
  return catalogue_.readIntegerSetting("Left");
}

void Player::start() {
  Batch batch(*this);
  currentTrack_ = kNoTrack;
  newDisc_ = false;
  pressPower();
}

void Player::close(std::optional<WindowPlace> place) {
  Batch batch(*this);
  if (powerOn_) {
    device_->stop();
    device_->close();
  }
  if (!place) return;
  catalogue_.write(catalogue::kMainFile, {{"System", "Top", std::to_string(place->top)},
                                          {"System", "Left", std::to_string(place->left)}});
}

void Player::pressStayOnTop() {
  Batch batch(*this);
  stayOnTop_ = !stayOnTop_;
}

void Player::pressVersion() {
  Batch batch(*this);
  showMessage("[Tuvo32 ver2.08]", TitleLineMessages::Kind::Version);
}

std::vector<int> Player::programSteps() const {
  return catalogue::programSteps(program_, trackCount_);
}

const std::string& Player::mark(int track) const {
  // Static, so that the reference returned for a track without an entry stays valid.
  static const std::string none;
  if (track < 1 || track > int(entry_.marks.size())) return none;
  return entry_.marks[std::size_t(track - 1)];
}

const std::string& Player::title(int i) const {
  return titleOf(titleSet_, i);
}

const std::string& Player::titleOf(int set, int i) const {
  return entry_.titleSets[std::size_t(set)].entry(i);
}

// Asks about the title set in force, so switching sets can change the answer.
bool Player::untitled() const {
  return title(0) == tuvo::text::absentMarker();
}

std::string Player::trackTime(int entry) const {
  return catalogue::trackTime(timeTable_, entry);
}

int Player::trackSeconds(int entry) const {
  return catalogue::trackSeconds(timeTable_, entry);
}

}  // namespace tuvo::player
