// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every control has: place, size, caption, colours, font, enabled and visible.
#include "platform/widgets/Control.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QWidget>

#include "platform/widgets/Application.h"
#include "platform/widgets/FocusKeeper.h"
#include "platform/widgets/QtBridge.h"

namespace tuvo::widgets {

Control::Control(Control* parent, std::string name, bool graphic)
    : parent_(parent), name_(std::move(name)), graphic_(graphic) {}

void Control::attach(QWidget* widget) {
  widget_ = widget;
  // Before the widget shows: Qt keeps the first accessible interface it makes for a widget, and
  // only a widget that knows its control gets the control's.
  widget_->setProperty("tuvoControl", QVariant::fromValue(static_cast<void*>(this)));
  // The widget may go first, with its parent's: then there is nothing left to delete.
  QObject::connect(widget_, &QObject::destroyed, widget_, [this]() { widget_ = nullptr; });
  if (parent_ && parent_->widget_) {
    QWidget* surface = parent_->widget_;
    widget_->setParent(surface);
    if (graphic_) {
      // Beneath the first windowed sibling, so above the graphic controls made before it.
      if (parent_->lowestWindowedChild_) widget_->stackUnder(parent_->lowestWindowedChild_);
    } else if (!parent_->lowestWindowedChild_) {
      // Windowed controls stack in the order they are made, each above the one before.
      parent_->lowestWindowedChild_ = widget_;
    }
  }
  widget_->setObjectName(QString::fromStdString(name_));
  widget_->setFont(toQFont(font_));
  if (parent_ && parent_->widget_) {
    // Its place and size are the layout's: shown without sizing itself first, which would
    // measure its caption in a font it never paints with.
    widget_->setAttribute(Qt::WA_Resized);
    widget_->show();
  }
}

Control::~Control() {
  if (widget_) {
    if (parent_ && parent_->lowestWindowedChild_ == widget_) parent_->lowestWindowedChild_ = nullptr;
    // The widget outlives the parts of the control made after this one: a reader asking now
    // is answered by Qt alone.
    widget_->setProperty("tuvoControl", QVariant());
    // Only our own watch: others (Qt's accessibility cache) must hear of the end.
    QObject::disconnect(widget_, &QObject::destroyed, widget_, nullptr);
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
  if (enabled == !widget_->testAttribute(Qt::WA_Disabled)) return;
  if (!enabled) keepFocusOf(widget_);
  widget_->setEnabled(enabled);
  if (enabled) giveBackFocusTo(widget_);
}
bool Control::visible() const {
  return !widget_->isHidden();
}
void Control::setVisible(bool visible) {
  widget_->setVisible(visible);
}

void Control::setFocus() {
  widget_->setFocus(Qt::OtherFocusReason);
}

bool Control::focused() const {
  return widget_->window()->focusWidget() == widget_;
}

void Control::setHint(std::string hint, bool shown) {
  hint_ = std::move(hint);
  showHint_ = shown;
  widget_->setToolTip(shown ? toQString(hint_) : QString());
}

bool Control::setAccessibleName(std::string utf8, bool announced) {
  if (utf8 == accessibleName_) return false;
  accessibleName_ = std::move(utf8);
  // Qt tells the reader of the widget's new name itself.
  if (announced) widget_->setAccessibleName(QString::fromStdString(accessibleName_));
  return true;
}

void Control::setAccessibleDescription(std::string utf8) {
  if (utf8 == accessibleDescription_) return;
  accessibleDescription_ = std::move(utf8);
  widget_->setAccessibleDescription(QString::fromStdString(accessibleDescription_));
}

void Control::setAccessibleTextSources(std::function<std::string()> name,
                                       std::function<std::string()> description) {
  nameSource_ = std::move(name);
  descriptionSource_ = std::move(description);
}

std::string Control::spokenName() const {
  return nameSource_ ? nameSource_() : accessibleName_;
}

std::string Control::spokenDescription() const {
  return descriptionSource_ ? descriptionSource_() : accessibleDescription_;
}

void Control::setChecked(bool on) {
  if (checked_ == on) return;
  checked_ = on;
  QAccessible::State changed;
  changed.checked = true;
  changed.checkable = true;
  QAccessibleStateChangeEvent event(widget_, changed);
  QAccessible::updateAccessibility(&event);
}

void Control::pressFromKeyboard() {
  const int x = width() / 2, y = height() / 2;
  fireMouseDown(MouseButton::Left, x, y);
  fireClick();
  fireMouseUp(MouseButton::Left, x, y);
}

void Control::pressSecondaryFromKeyboard() {
  if (secondaryAction_.empty()) return;
  const int x = width() / 2, y = height() / 2;
  fireMouseDown(MouseButton::Right, x, y);
  fireMouseUp(MouseButton::Right, x, y);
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

Control* controlOf(const QWidget* widget) {
  return widget ? static_cast<Control*>(widget->property("tuvoControl").value<void*>()) : nullptr;
}

std::string spoken(const char* context, const char* english,
                   std::initializer_list<std::string> arguments) {
  QString text = QCoreApplication::translate(context, english);
  for (const std::string& argument : arguments) text = text.arg(QString::fromStdString(argument));
  return text.toStdString();
}

void setTabOrder(std::initializer_list<Control*> controls) {
  const Control* previous = nullptr;
  for (Control* control : controls) {
    if (previous) QWidget::setTabOrder(previous->widget(), control->widget());
    previous = control;
  }
}

}  // namespace tuvo::widgets
