// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The door into the HTTP module, which the program loads when its first request goes out.
#include "platform/http/ModuleHttpClient.h"
#include "platform/net/NetworkHttpClient.h"

extern "C" __attribute__((visibility("default"))) tuvo::http::HttpClient* tuvo32_make_http_client(
    const char* userAgent) {
  return tuvo::net::makeHttpClient(userAgent).release();
}
