// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the deck plays from, in sectors and the player's words: a real drive, a disc image, a rip,
// a tray folder or a simulated drive. Play runs on through the tracks to the end of the disc and
// skips data tracks, unless it is told to end with its track.

#include <optional>
#include <string>

#include "audio/disc/DiscLayout.h"
#include "audio/disc/DiscSnapshot.h"
#include "audio/disc/DiscTime.h"

namespace tuvo::audio {

// Why a drive could not be had.
enum class OpenRefusal { NoSuchDrive, HeldByAnotherProgram };

class Drive {
 public:
  virtual ~Drive() = default;
  // Names the drive; one program at a time holds the drive of a name.
  virtual std::string deviceId() const = 0;
  // Takes hold of the drive, or says why it cannot be had.
  virtual std::optional<OpenRefusal> open() = 0;
  // After a refused open, what was wrong, in one line for the user ("disc.bin: missing"); empty
  // when nothing more is known than the refusal.
  virtual std::string openProblem() const { return {}; }
  virtual void close() = 0;
  virtual bool canEject() = 0;
  // Stops play and opens the tray, the place forgotten; nothing where the drive cannot eject.
  virtual void eject() = 0;
  // Whether the tray is open, by eject or by hand; false where the drive cannot tell.
  virtual bool trayOpen() { return false; }
  // Closes the tray, and the drive looks at what it holds; nothing where it cannot.
  virtual void closeTray() {}

  virtual DriveMode mode() = 0;
  // The disc in the drive, while one is in and ready. Asking notices a disc that went: what
  // played it stops and the place is forgotten.
  virtual const DiscLayout* disc() = 0;
  // Where play stands on the disc, a sector: the first track's start until something played.
  virtual long positionInSectors() = 0;

  // Plays from the sector (or the next audio after it) to the end of the disc.
  virtual void playFrom(long sector) = 0;
  // A paused drive goes on exactly where it stopped, a playing one plays on, a stopped one plays
  // from where it stands.
  virtual void play() = 0;
  virtual void stop() = 0;
  virtual void pause() = 0;
  // Goes on after a pause; false when nothing was paused.
  virtual bool resume() = 0;
  // Whether play ends at the end of the track it is in, rather than running on into the next,
  // for when the player will go on elsewhere (the same track again, a drawn or programmed one).
  virtual void setPlayEndsWithTrack(bool ends) = 0;

  // The disc in the drive as read when it went in; nothing while no disc is in.
  virtual std::optional<DiscSnapshot> snapshot() = 0;
};

}  // namespace tuvo::audio
