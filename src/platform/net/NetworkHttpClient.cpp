// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// HTTP requests with deadlines and caps on what comes back.
#include "platform/net/NetworkHttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>
#include <vector>

namespace tuvo::net {

namespace {

class QtHttpClient final : public http::HttpClient {
 public:
  explicit QtHttpClient(std::string userAgent) : userAgent_(std::move(userAgent)) {}
  ~QtHttpClient() override { cancelAll(); }

  void get(const std::string& url, std::chrono::steady_clock::time_point deadline,
           std::size_t maxBytes, std::function<void(const http::HttpAnswer&)> done) override;
  void cancelAll() override;
  void later(std::function<void()> task, std::chrono::milliseconds delay) override;

 private:
  std::string userAgent_;
  QNetworkAccessManager network_;
  std::vector<QNetworkReply*> open_;
  std::unique_ptr<QObject> waiting_ = std::make_unique<QObject>();  // what later() holds
};

void QtHttpClient::get(const std::string& url, std::chrono::steady_clock::time_point deadline,
                       std::size_t maxBytes, std::function<void(const http::HttpAnswer&)> done) {
  QNetworkRequest request(QUrl(QString::fromStdString(url)));
  request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(userAgent_));
  // Redirects are followed, never to a less safe scheme, and only a few times.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  QNetworkReply* reply = network_.get(request);
  // Qt's network thread reads no further ahead than this: however fast a server sends, the
  // answer comes no faster than it is read here, where the cap is kept.
  reply->setReadBufferSize(64 * 1024);
  open_.push_back(reply);
  // Why the reply was cut short by us, if it was; the body read so far.
  auto cutShort = std::make_shared<std::string>();
  auto body = std::make_shared<std::string>();
  auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, reply, [reply, cutShort] {
    *cutShort = "no complete answer within the time allowed";
    reply->abort();
  });
  timer->start(int(std::max<long long>(0, remaining.count())));
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, cutShort, maxBytes] {
    QByteArray bytes = reply->readAll();
    if (body->size() + std::size_t(bytes.size()) > maxBytes) {
      *cutShort = "the answer is larger than " + std::to_string(maxBytes / 1024) +
                  " KB, far beyond a real one; dropped";
      body->clear();
      reply->abort();
      return;
    }
    body->append(bytes.constData(), std::size_t(bytes.size()));
  });
  QObject::connect(
      reply, &QNetworkReply::finished, &network_,
      [this, reply, body, cutShort, maxBytes, done = std::move(done)] {
        std::erase(open_, reply);
        reply->deleteLater();
        http::HttpAnswer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        bool seconds = false;
        int retryAfter = reply->rawHeader("Retry-After").trimmed().toInt(&seconds);
        if (seconds && retryAfter >= 0) answer.retryAfterSeconds = retryAfter;
        if (!cutShort->empty()) {
          answer.error = *cutShort;
        } else if (QByteArray rest = reply->readAll();
                   body->size() + std::size_t(rest.size()) > maxBytes) {
          answer.error = "the answer is larger than " + std::to_string(maxBytes / 1024) +
                         " KB, far beyond a real one; dropped";
        } else {
          body->append(rest.constData(), std::size_t(rest.size()));
          answer.body = std::move(*body);
          if (reply->error() != QNetworkReply::NoError)
            answer.error = reply->errorString().toStdString();
        }
        done(answer);
      });
}

void QtHttpClient::cancelAll() {
  std::vector<QNetworkReply*> open;
  open.swap(open_);
  for (QNetworkReply* reply : open) {
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
  }
  waiting_ = std::make_unique<QObject>();  // and the tasks still waiting never run
}

void QtHttpClient::later(std::function<void()> task, std::chrono::milliseconds delay) {
  QTimer::singleShot(int(delay.count()), waiting_.get(), std::move(task));
}

}  // namespace

std::unique_ptr<http::HttpClient> makeHttpClient(std::string userAgent) {
  return std::make_unique<QtHttpClient>(std::move(userAgent));
}

}  // namespace tuvo::net
