// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/drives/DriveSense.h"

#include <cdio/mmc.h>

namespace tuvo::audio {

DriveSense lastSense(CdIo_t* cdio) {
  cdio_mmc_request_sense_t* sense = nullptr;
  const int length = mmc_last_cmd_sense(cdio, &sense);
  DriveSense said;
  // A drive may return fewer bytes than the whole record, so a field counts only if the length
  // reaches it: asc, the 13th byte, needs length 13.
  if (sense && length >= 3) said.key = sense->sense_key;
  if (sense && length >= 13) said.asc = sense->asc;
  if (sense && length >= 14) said.ascq = sense->ascq;
  cdio_free(sense);
  return said;
}

}  // namespace tuvo::audio
