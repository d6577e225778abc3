// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/net/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace tuvo::net {

// Holds the Qt objects behind the class. network is also the context of the reply handlers and of
// the tasks from later, so neither run once it is gone.
struct HttpClient::State {
  std::string userAgent;
  QNetworkAccessManager network;
  std::vector<QNetworkReply*> open;
};

HttpClient::HttpClient(std::string userAgent) : state_(std::make_unique<State>()) {
  state_->userAgent = std::move(userAgent);
}

HttpClient::~HttpClient() {
  cancelAll();
}

void HttpClient::get(const std::string& url, std::chrono::milliseconds timeout,
                     std::function<void(const HttpAnswer&)> done) {
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(state_->userAgent));
  // Qt counts this time anew whenever bytes move, so it limits silence and not the whole transfer.
  request.setTransferTimeout(int(timeout.count()));
  QNetworkReply* reply = state_->network.get(request);
  state_->open.push_back(reply);
  QObject::connect(
      reply, &QNetworkReply::finished, &state_->network, [this, reply, done = std::move(done)] {
        // Off the list before done runs, so that a cancelAll from inside done does not touch this
        // reply.
        std::erase(state_->open, reply);
        reply->deleteLater();
        HttpAnswer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The body is kept on failure too: a 404 gives its status, its page and an error text.
        answer.body = reply->readAll().toStdString();
        if (reply->error() != QNetworkReply::NoError) {
          answer.error = reply->errorString().toStdString();
        }
        done(answer);
      });
}

void HttpClient::cancelAll() {
  std::vector<QNetworkReply*> open;
  open.swap(state_->open);
  for (QNetworkReply* reply : open) {
    // abort emits finished, so without disconnecting first each cancelled request would still call
    // done.
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
  }
}

void HttpClient::later(std::function<void()> task) {
  QTimer::singleShot(0, &state_->network, std::move(task));
}

}  // namespace tuvo::net
