// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the ui layer only: a widget of a graphic control that turns Qt's mouse input into
// the classic events: mouse-down, then (left button released inside) click, then mouse-up.

#include <QMouseEvent>
#include <QWidget>

#include "platform/widgets/Control.h"
#include "platform/widgets/QtBridge.h"

namespace tuvo::widgets {

class MouseWidget : public QWidget {
 public:
  explicit MouseWidget(Control* control) : control_(control) { setMouseTracking(true); }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) leftPressed_ = true;
    control_->fireMouseDown(fromQtButton(event->button()), int(event->position().x()),
                            int(event->position().y()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && leftPressed_) {
      leftPressed_ = false;
      if (rect().contains(event->position().toPoint())) control_->fireClick();
    }
    control_->fireMouseUp(fromQtButton(event->button()), int(event->position().x()),
                          int(event->position().y()));
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    mousePressEvent(event);
    control_->fireDblClick();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    control_->fireMouseMove(int(event->position().x()), int(event->position().y()));
  }

  Control* control_;

 private:
  bool leftPressed_ = false;
};

}  // namespace tuvo::widgets
