// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why the drive's last command failed, as the drive tells it (its SCSI sense data).

#include <cdio/cdio.h>

namespace tuvo::audio {

struct DriveSense {
  int key = -1;  // -1 where the drive told nothing
  int asc = -1;
  int ascq = -1;

  // Sense key 2, NOT READY: no medium, the tray open, the disc becoming ready.
  bool notReady() const { return key == 2; }
  // NOT READY, LOGICAL UNIT IS IN PROCESS OF BECOMING READY (02/04/xx): spinning up.
  bool becomingReady() const { return key == 2 && asc == 0x04; }
};

// What the drive said of the last command sent to it through cdio.
DriveSense lastSense(CdIo_t* cdio);

}  // namespace tuvo::audio
