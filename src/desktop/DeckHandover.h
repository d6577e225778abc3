// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One deck per drive. A deck holds a name on the session bus made from its drive's identity and
// answers there as a freedesktop application (org.freedesktop.Application); a launch for a drive
// that a deck already holds hands its arguments and its startup id or activation token to that
// deck instead of opening a second one. The name leaves with its process, so a deck that crashed
// leaves nothing behind.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tuvo::desktop {

// The bus name of the deck that plays the drive of this identity.
std::string deckBusName(const std::string& driveIdentity);
// The object that answers under it.
inline constexpr const char* kDeckObjectPath = "/io/github/tuvo32/Deck";

// What a launch hands over: its arguments, and what lets the running deck's window take the
// focus from the window system (the X11 startup id, the Wayland activation token).
struct Launch {
  std::vector<std::string> arguments;
  std::string startupId;
  std::string activationToken;
};

enum class Handover {
  HandedOver,        // a deck holds the drive and took the launch
  NoDeck,            // the bus answered: no deck holds the drive, or none that answers
  NoBus,             // there is no session bus to ask
  BusDoesNotAnswer,  // the bus missed the deadline
};

struct Asking;

// Asks the session bus, in the background from the moment it is made, whether a deck holds
// busName, and hands it the launch if so; the launch goes on with its own work meanwhile.
class HandoverQuestion {
 public:
  HandoverQuestion(const std::string& busName, const Launch& launch,
                   std::chrono::milliseconds deadline);
  // The answer, waited for until the deadline (counted from the question) at most: a bus that
  // has not answered by then is BusDoesNotAnswer, and the launch is never handed over later.
  Handover answer(std::string& whyNot);

 private:
  std::shared_ptr<Asking> asking_;
  std::chrono::steady_clock::time_point deadline_;
  long long deadlineMs_;
};

}  // namespace tuvo::desktop
