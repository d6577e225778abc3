// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HTTP requests on the event loop, for the layers above that must not see Qt: each request
// answers once, from the event loop, unless it was cancelled.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace tuvo::http {

struct HttpAnswer {
  int status = 0;  // the HTTP status, 0 when none came
  std::string body;
  std::string error;           // what went wrong, empty when the request succeeded
  int retryAfterSeconds = -1;  // a busy server's Retry-After, in seconds; -1 when none
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;  // cancels what is still open

  // Asks for url. An answer not complete by the deadline, or longer than maxBytes, is dropped
  // with an error saying so (the body then empty): a server that trickles or never ends costs
  // neither time nor memory beyond these.
  virtual void get(const std::string& url, std::chrono::steady_clock::time_point deadline,
                   std::size_t maxBytes, std::function<void(const HttpAnswer&)> done) = 0;
  // Drops every open request and every task still waiting: none of them answers or runs.
  virtual void cancelAll() = 0;
  // Runs task on the event loop after what is already waiting there, or after a delay.
  virtual void later(std::function<void()> task, std::chrono::milliseconds delay = {}) = 0;
};

}  // namespace tuvo::http
