// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Push buttons with a caption or a glyph, and their mouse events in the classic order.
#include "platform/widgets/Button.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/widgets/Glyph.h"
#include "platform/widgets/MouseWidget.h"

namespace tuvo::widgets {

class ButtonWidget : public QPushButton {
 public:
  explicit ButtonWidget(Control* control) : control_(control) {
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, [this] { control_->fireClick(); });
  }

 protected:
  // The style's focus frame does not fit the panel's small switches: a mark of our own, inside
  // the edge, that stands out on the button's face.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_PushButton, option);
    if (hasFocus()) drawFocusMark(painter, rect().adjusted(2, 2, -2, -2), clBtnFace);
  }
  // Space presses (Qt's own); Return and Enter press too; Shift+Space and the menu key are the
  // right button's action where the button has one.
  void keyPressEvent(QKeyEvent* event) override {
    const bool shiftSpace =
        event->key() == Qt::Key_Space && event->modifiers().testFlag(Qt::ShiftModifier);
    if (shiftSpace || event->key() == Qt::Key_Menu) {
      if (!control_->secondaryAction().empty()) {
        if (!event->isAutoRepeat()) control_->pressSecondaryFromKeyboard();
        event->accept();
        return;
      }
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
      if (!event->isAutoRepeat()) click();
      event->accept();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override {
    control_->fireMouseDown(fromQtButton(event->button()), int(event->position().x()),
                            int(event->position().y()));
    QPushButton::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QPushButton::mouseReleaseEvent(event);  // the click, when it is one
    control_->fireMouseUp(fromQtButton(event->button()), int(event->position().x()),
                          int(event->position().y()));
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    QPushButton::mouseMoveEvent(event);
    control_->fireMouseMove(int(event->position().x()), int(event->position().y()));
  }

 private:
  Control* control_;
};

Button::Button(Control* parent, std::string name) : Control(parent, std::move(name), false) {
  attach(new ButtonWidget(this));
}

void Button::setCaption(std::string caption) {
  caption_ = std::move(caption);
  static_cast<QPushButton*>(widget())->setText(toQString(caption_));
}

void Button::applyLook() {
  QPalette palette = widget()->palette();
  palette.setColor(QPalette::Active, QPalette::ButtonText, toQColor(fontColor()));
  palette.setColor(QPalette::Inactive, QPalette::ButtonText, toQColor(fontColor()));
  widget()->setPalette(palette);
  widget()->update();
}

BitmapButton::BitmapButton(Control* parent, std::string name) : Button(parent, std::move(name)) {}

void BitmapButton::setGlyph(const std::vector<std::string>& rows) {
  QPixmap pixmap = glyphPixmap(rows);
  glyphWidth_ = pixmap.width();
  glyphHeight_ = pixmap.height();
  auto* button = static_cast<QPushButton*>(widget());
  QIcon icon(pixmap);
  icon.addPixmap(embossedPixmap(rows), QIcon::Disabled);
  button->setIcon(icon);
  button->setIconSize(pixmap.size());
}

}  // namespace tuvo::widgets
