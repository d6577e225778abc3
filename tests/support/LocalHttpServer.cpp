// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace tuvo::testing {

// Accepts connections on a loopback port, gathers each request up to the blank line that ends its
// headers, and asks the test's callback what to send back. The answer's fields pick one of four
// courses: silence, an endless stream, a body byte by byte, or a whole response at once.
// Everything runs in Qt signal handlers, so nothing is served while the test blocks without an
// event loop.
LocalHttpServer::LocalHttpServer(std::function<HttpAnswer(const std::string&)> answer)
    : answer_(std::move(answer)), server_(std::make_unique<QTcpServer>()) {
  // Port 0 lets the system choose a free port, which url() reads back.
  server_->listen(QHostAddress::LocalHost, 0);
  QObject::connect(server_.get(), &QTcpServer::newConnection, [this] {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      // A request may arrive in several pieces, so the buffer is shared with the handler and
      // outlives each call of it.
      auto received = std::make_shared<std::string>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        *received += socket->readAll().toStdString();
        std::size_t end = received->find("\r\n\r\n");
        if (end == std::string::npos) return;
        std::string requestLine = received->substr(0, received->find("\r\n"));
        // For "GET /a?b=1 HTTP/1.1", from is 4 and the last space is at 10, which leaves the six
        // characters "/a?b=1".
        std::size_t from = requestLine.find(' ') + 1;
        std::string target = requestLine.substr(from, requestLine.rfind(' ') - from);
        // Noted before the answer is chosen, so requests left hanging are listed too.
        requests_.push_back(target);
        HttpAnswer answer = answer_(target);
        if (answer.never) return;
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) +
                           " Answer\r\nContent-Type: text/plain; charset=utf-8\r\n"
                           "Connection: close\r\n" +
                           answer.extraHeaders;
        if (answer.endless) {
          head += "\r\n";
          socket->write(head.data(), qint64(head.size()));
          // More whenever the last piece has gone out, until the client hangs up.
          auto more = [this, socket] {
            // Waiting for an empty buffer keeps at most one piece queued, so a client that stops
            // reading also stops the count.
            if (socket->bytesToWrite() > 0) return;
            static const std::string piece(64 * 1024, 'x');
            socket->write(piece.data(), qint64(piece.size()));
            endlessBytesSent_ += piece.size();
          };
          QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
          more();
          return;
        }
        head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n";
        if (answer.trickleMilliseconds > 0) {
          socket->write(head.data(), qint64(head.size()));
          // As the socket's child, the timer goes with it when the client hangs up early.
          auto* timer = new QTimer(socket);
          auto left = std::make_shared<std::string>(answer.body);
          QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, left] {
            // The close takes one tick more: "ab" at 10 ms is sent at 10 and 20 and closed at 30.
            if (left->empty()) {
              timer->stop();
              socket->disconnectFromHost();
              return;
            }
            socket->write(left->data(), 1);
            left->erase(0, 1);
          });
          timer->start(answer.trickleMilliseconds);
          return;
        }
        std::string response = head + answer.body;
        socket->write(response.data(), qint64(response.size()));
        socket->disconnectFromHost();
      });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

LocalHttpServer::~LocalHttpServer() = default;

std::string LocalHttpServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(server_->serverPort()) + path;
}

}  // namespace tuvo::testing
