// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A libcdio handle, of a drive or of an image, owned: destroyed when it goes; and the library's
// version.

#include <memory>
#include <string>

typedef struct _CdIo CdIo_t;

namespace tuvo::audio {

struct CdioDestroy {
  void operator()(CdIo_t* cdio) const;
};
using CdioHandle = std::unique_ptr<CdIo_t, CdioDestroy>;

// The drive library and its version: "libcdio 2.1.0".
std::string driveLibraryVersion();

}  // namespace tuvo::audio
