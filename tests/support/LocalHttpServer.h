// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A web server on the loopback address inside the test, answering as the disc databases do,
// from answers the test gives it. It serves while the test runs Qt's event loop.

#include <QTcpServer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tuvo::testing {

struct HttpAnswer {
  int status = 200;
  std::string body;
  bool never = false;  // keep the connection open without answering (a server that hangs)
  // Instead of body: "x" without end and without a line break (a broken proxy), as fast as
  // the client reads it.
  bool endless = false;
  // The body one byte at a time with this pause between bytes (a server that trickles).
  int trickleMilliseconds = 0;
  std::string extraHeaders = {};  // "Name: value\r\n" lines, as a busy server's Retry-After
};

class LocalHttpServer {
 public:
  // answer gets the request's path with its query, as sent.
  explicit LocalHttpServer(std::function<HttpAnswer(const std::string& target)> answer);
  ~LocalHttpServer();
  std::string url(const std::string& path) const;  // http://127.0.0.1:<port><path>
  const std::vector<std::string>& requests() const { return requests_; }

 private:
  std::function<HttpAnswer(const std::string&)> answer_;
  std::unique_ptr<QTcpServer> server_;
  std::vector<std::string> requests_;
  std::size_t endlessBytesSent_ = 0;

 public:
  // How much of an endless answer went out: a client that stops reading stops it.
  std::size_t endlessBytesSent() const { return endlessBytesSent_; }
};

}  // namespace tuvo::testing
