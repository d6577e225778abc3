// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/disc/CdioHandle.h"

#include <cdio/cdio.h>

namespace tuvo::audio {

void CdioDestroy::operator()(CdIo_t* cdio) const {
  cdio_destroy(cdio);
}

}  // namespace tuvo::audio
