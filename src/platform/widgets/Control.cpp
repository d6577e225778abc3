// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Control.h"

#include <QWidget>

#include "platform/widgets/Application.h"
#include "platform/widgets/QtBridge.h"

namespace tuvo::widgets {

Control::Control(Control* parent, std::string name, bool graphic)
    : parent_(parent), name_(std::move(name)), graphic_(graphic) {}

void Control::attach(QWidget* widget) {
  widget_ = widget;
  // The widget may go first, with its parent's: then there is nothing left to delete.
  QObject::connect(widget_, &QObject::destroyed, [this]() { widget_ = nullptr; });
  if (parent_ && parent_->widget_) {
    QWidget* surface = parent_->widget_;
    widget_->setParent(surface);
    if (graphic_) {
      // Beneath the first windowed sibling, so above the graphic controls made before it.
      for (QObject* sibling : surface->children()) {
        auto* siblingWidget = qobject_cast<QWidget*>(sibling);
        if (siblingWidget && siblingWidget != widget_ &&
            !siblingWidget->property("tuvoGraphic").toBool()) {
          widget_->stackUnder(siblingWidget);
          break;
        }
      }
    }
    widget_->show();
  }
  widget_->setProperty("tuvoGraphic", graphic_);
  widget_->setObjectName(QString::fromStdString(name_));
  widget_->setFont(toQFont(font_));
}

Control::~Control() {
  if (widget_) {
    QObject::disconnect(widget_, &QObject::destroyed, nullptr, nullptr);
    delete widget_;
  }
}

QWidget* Control::widget() const {
  return widget_;
}

void Control::setBounds(int left, int top, int width, int height) {
  widget_->setGeometry(left, top, width, height);
}

int Control::left() const {
  return widget_->x();
}
int Control::top() const {
  return widget_->y();
}
int Control::width() const {
  return widget_->width();
}
int Control::height() const {
  return widget_->height();
}

bool Control::enabled() const {
  return widget_->isEnabled();
}
void Control::setEnabled(bool enabled) {
  // A focused control that is switched off hands the focus to its window, not to the next
  // control, which would then show a focus mark and take the Space key.
  QWidget* window = widget_->window();
  if (!enabled && window != widget_ && window->focusWidget() == widget_) window->setFocus();
  widget_->setEnabled(enabled);
}
bool Control::visible() const {
  return !widget_->isHidden();
}
void Control::setVisible(bool visible) {
  widget_->setVisible(visible);
}

void Control::setTabStop(bool tabStop) {
  widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void Control::setHint(std::string hint, bool shown) {
  hint_ = std::move(hint);
  showHint_ = shown;
  widget_->setToolTip(shown ? toQString(hint_) : QString());
}

void Control::setFont(Font font) {
  font_ = std::move(font);
  widget_->setFont(toQFont(font_));
  applyLook();
}

void Control::setFontColor(TColor color) {
  if (font_.color == color) return;
  font_.color = color;
  applyLook();
}

void Control::setColor(TColor color) {
  if (color_ == color) return;
  color_ = color;
  applyLook();
}

void Control::applyLook() {
  widget_->update();
}

void Control::fireClick() {
  Application::runGuarded([&] {
    if (onClick) onClick();
  });
}
void Control::fireDblClick() {
  Application::runGuarded([&] {
    if (onDblClick) onDblClick();
  });
}
void Control::fireEnter() {
  Application::runGuarded([&] {
    if (onEnter) onEnter();
  });
}
void Control::fireMouseDown(MouseButton button, int x, int y) {
  Application::runGuarded([&] {
    if (onMouseDown) onMouseDown(button, x, y);
  });
}
void Control::fireMouseUp(MouseButton button, int x, int y) {
  Application::runGuarded([&] {
    if (onMouseUp) onMouseUp(button, x, y);
  });
}
void Control::fireMouseMove(int x, int y) {
  Application::runGuarded([&] {
    if (onMouseMove) onMouseMove(x, y);
  });
}

void setTabOrder(std::initializer_list<Control*> controls) {
  const Control* previous = nullptr;
  for (Control* control : controls) {
    if (previous) QWidget::setTabOrder(previous->widget(), control->widget());
    previous = control;
  }
}

}  // namespace tuvo::widgets
