// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libsndfile, which decodes a rip's audio files, loaded when the first rip is opened rather than
// with the program: a deck that plays a drive or an image never loads it, nor its codecs (FLAC,
// Vorbis, Opus, MP3). Its functions are called through this table.

#include <sndfile.h>

#include "platform/diagnostics/Result.h"
#include "platform/libraries/LoadedLibrary.h"

// Every function of the library the program calls.
#define TUVO_SNDFILE_FUNCTIONS(F) \
  F(sf_close)                     \
  F(sf_open)                      \
  F(sf_readf_short)               \
  F(sf_seek)                      \
  F(sf_strerror)

namespace tuvo::audio {

struct SndfileLibrary {
  TUVO_SNDFILE_FUNCTIONS(TUVO_LOADED_FUNCTION)
};

// The library, loaded at the first call, from whichever thread, once for the program; what
// kept it from loading.
const diagnostics::Result<SndfileLibrary>& sndfileLibrary();

}  // namespace tuvo::audio
