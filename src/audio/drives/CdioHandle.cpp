// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/drives/CdioHandle.h"

#include <cdio/cdio.h>
#include <cdio/version.h>

namespace tuvo::audio {

void CdioDestroy::operator()(CdIo_t* cdio) const {
  cdio_destroy(cdio);
}

std::string driveLibraryVersion() {
  return std::string("libcdio ") + cdio_version_string;
}

}  // namespace tuvo::audio
