// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HTTP requests on the event loop (Qt Network underneath), for the layers above that must not
// see Qt: each request answers once, from the event loop, unless it was cancelled.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace tuvo::net {

struct HttpAnswer {
  int status = 0;  // the HTTP status, 0 when none came
  std::string body;
  std::string error;           // what went wrong, empty when the request succeeded
  int retryAfterSeconds = -1;  // a busy server's Retry-After, in seconds; -1 when none
};

class HttpClient {
 public:
  explicit HttpClient(std::string userAgent);
  ~HttpClient();  // cancels what is still open
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Asks for url. An answer not complete by the deadline, or longer than maxBytes, is dropped
  // with an error saying so (the body then empty): a server that trickles or never ends costs
  // neither time nor memory beyond these.
  void get(const std::string& url, std::chrono::steady_clock::time_point deadline,
           std::size_t maxBytes, std::function<void(const HttpAnswer&)> done);
  // Drops every open request; none of them answers.
  void cancelAll();
  // Runs task on the event loop after what is already waiting there, or after a delay.
  void later(std::function<void()> task, std::chrono::milliseconds delay = {});

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tuvo::net
