// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's HTTP client (Qt Network's) from a module of its own, loaded when the first
// request goes out: most sessions never look anything up, and start without Qt Network and
// what it brings (Kerberos, proxies, compression). Without the module every request answers
// with an error, once said on standard error.

#include <memory>
#include <string>
#include <vector>

#include "platform/diagnostics/Diagnostics.h"
#include "platform/http/HttpClient.h"

// What the module exports: a client the caller owns.
extern "C" tuvo::http::HttpClient* tuvo32_make_http_client(const char* userAgent);

namespace tuvo::http {

// The places the module is looked for, in order: beside the program (its build folder), then
// where the package installs it.
std::vector<std::string> httpModulePlaces();

// A client whose module is loaded at its first request; without the module, that is said to the
// reporter, once.
std::unique_ptr<HttpClient> loadHttpClient(
    std::string userAgent, diagnostics::Reporter& reporter,
    std::vector<std::string> modulePlaces = httpModulePlaces());

}  // namespace tuvo::http
