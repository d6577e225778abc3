// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's HTTP client, on Qt Network. Only the program and its tests link it: the layers
// above are handed one through its interface.

#include <memory>
#include <string>

#include "platform/http/HttpClient.h"

namespace tuvo::net {

std::unique_ptr<http::HttpClient> makeHttpClient(std::string userAgent);

}  // namespace tuvo::net
