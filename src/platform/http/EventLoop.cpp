// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An event loop for a program run from a shell, without a display.
#include "platform/http/EventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace tuvo::http {

struct EventLoop::State {
  std::unique_ptr<QCoreApplication> application;
  std::unique_ptr<QEventLoop> loop;  // made once the application is there
};

EventLoop::EventLoop(int& argc, char** argv) : state_(std::make_unique<State>()) {
  if (!QCoreApplication::instance()) {
    state_->application = std::make_unique<QCoreApplication>(argc, argv);
  }
  state_->loop = std::make_unique<QEventLoop>();
}

EventLoop::~EventLoop() = default;

void EventLoop::run() {
  state_->loop->exec();
}

void EventLoop::quit() {
  state_->loop->quit();
}

}  // namespace tuvo::http
