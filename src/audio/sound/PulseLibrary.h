// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PulseAudio's client library (which PipeWire serves too), loaded on the playback thread the
// first time play asks for the sound server, not with the program: a deck that is only open
// never loads it, nor what it brings (libsndfile and its codecs among them), which would make
// its window come a tenth later. Its functions are called through this table.

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/sample.h>
#include <pulse/stream.h>
#include <pulse/version.h>

#include "platform/diagnostics/Result.h"
#include "platform/libraries/LoadedLibrary.h"

// Every function of the library the program calls.
#define TUVO_PULSE_FUNCTIONS(F)       \
  F(pa_context_connect)               \
  F(pa_context_disconnect)            \
  F(pa_context_errno)                 \
  F(pa_context_get_server_info)       \
  F(pa_context_get_state)             \
  F(pa_context_new)                   \
  F(pa_context_set_state_callback)    \
  F(pa_context_unref)                 \
  F(pa_get_library_version)           \
  F(pa_mainloop_dispatch)             \
  F(pa_mainloop_free)                 \
  F(pa_mainloop_get_api)              \
  F(pa_mainloop_new)                  \
  F(pa_mainloop_poll)                 \
  F(pa_mainloop_prepare)              \
  F(pa_operation_cancel)              \
  F(pa_operation_get_state)           \
  F(pa_operation_unref)               \
  F(pa_stream_connect_playback)       \
  F(pa_stream_cork)                   \
  F(pa_stream_disconnect)             \
  F(pa_stream_drain)                  \
  F(pa_stream_flush)                  \
  F(pa_stream_get_latency)            \
  F(pa_stream_get_state)              \
  F(pa_stream_get_timing_info)        \
  F(pa_stream_get_underflow_index)    \
  F(pa_stream_new)                    \
  F(pa_stream_set_started_callback)   \
  F(pa_stream_set_state_callback)     \
  F(pa_stream_set_underflow_callback) \
  F(pa_stream_unref)                  \
  F(pa_stream_update_timing_info)     \
  F(pa_stream_writable_size)          \
  F(pa_stream_write)                  \
  F(pa_strerror)                      \
  F(pa_usec_to_bytes)

namespace tuvo::audio {

struct PulseLibrary {
  TUVO_PULSE_FUNCTIONS(TUVO_LOADED_FUNCTION)
};

// The library, loaded at the first call, from whichever thread, once for the program; what
// kept it from loading (no libpulse.so.0, or one without a function the program calls).
const diagnostics::Result<PulseLibrary>& pulseLibrary();

}  // namespace tuvo::audio
