// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Labels drawn as the classic ones were: caption, colour, alignment, transparency.
#include "platform/widgets/Label.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/widgets/MouseWidget.h"

namespace tuvo::widgets {

class LabelWidget : public MouseWidget {
 public:
  explicit LabelWidget(Label* label) : MouseWidget(label), label_(label) {}

  // A label that is not transparent covers every pixel of its box: nothing beneath it is
  // drawn again when its text changes (the running time, once a second).
  void showTransparent(bool transparent) { setAttribute(Qt::WA_OpaquePaintEvent, !transparent); }

  // A new caption: where the characters before and after the change keep their places (the
  // running time, whose last figure changes each second), only the changed ones are drawn
  // again, with a margin for what a glyph draws beyond its advance; else the whole label.
  void captionChanged() {
    if (measuredWidth_ < 0) {
      update();
      return;
    }
    const QString before = layout_.text();
    const QString after = toQString(label_->caption_);
    qsizetype first = 0;
    while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
    qsizetype same = 0;  // characters alike at the end
    while (same < before.size() - first && same < after.size() - first &&
           before[before.size() - 1 - same] == after[after.size() - 1 - same]) {
      ++same;
    }
    const int widthBefore = measuredWidth_;
    const QTextLine lineBefore = layout_.lineAt(0);
    const qreal fromBefore = lineBefore.cursorToX(int(first));
    const qreal toBefore = lineBefore.cursorToX(int(before.size() - same));
    layOut();
    const QTextLine lineAfter = layout_.lineAt(0);
    const qreal toAfter = lineAfter.cursorToX(int(after.size() - same));
    if (measuredWidth_ != widthBefore || toAfter != toBefore ||
        lineAfter.cursorToX(int(first)) != fromBefore) {
      update();
      return;
    }
    const int margin = std::max(font().pixelSize(), 8) / 4 + 2;
    const int left = textLeft() + int(std::floor(fromBefore)) - margin;
    const int right = textLeft() + int(std::ceil(std::max(toBefore, toAfter))) + margin;
    update(QRect(left, 0, right - left, height()));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!label_->transparent_) painter.fillRect(rect(), toQColor(label_->color()));
    painter.setClipRect(rect());
    painter.setFont(font());
    painter.setPen(isEnabled() ? toQColor(label_->fontColor()) : toQColor(clBtnShadow));
    // One line at the top; a text wider than the box is cut, never wrapped. Titles are shown
    // as they are: an "&" in one is a character, not an access key.
    if (measuredCaption_ != label_->caption_ || measuredWidth_ < 0) layOut();
    layout_.draw(&painter, QPointF(textLeft(), baselineOf(font()) - layout_.lineAt(0).ascent()));
    if (hasFocus()) {
      TColor behind = label_->color();
      if (label_->transparent_ && label_->parent()) behind = label_->parent()->color();
      drawFocusMark(painter, rect(), behind);
    }
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (!label_->pressable_) {
      MouseWidget::keyPressEvent(event);
      return;
    }
    const bool space = event->key() == Qt::Key_Space;
    const bool shifted = event->modifiers().testFlag(Qt::ShiftModifier);
    if ((space && shifted) || event->key() == Qt::Key_Menu) {
      if (!event->isAutoRepeat()) label_->pressSecondaryFromKeyboard();
    } else if (space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      if (!event->isAutoRepeat()) label_->pressFromKeyboard();
    } else {
      MouseWidget::keyPressEvent(event);
      return;
    }
    event->accept();
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) measuredWidth_ = -1;
    MouseWidget::changeEvent(event);
  }
  void focusInEvent(QFocusEvent* event) override {
    MouseWidget::focusInEvent(event);
    update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    MouseWidget::focusOutEvent(event);
    update();
  }

  // The caption is shaped once for its width and its drawing, and again only when it changes:
  // the running time's once a second.
  void layOut() {
    measuredCaption_ = label_->caption_;
    layout_.setText(toQString(measuredCaption_));
    layout_.setFont(font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
    layout_.endLayout();
    measuredWidth_ = qRound(line.horizontalAdvance());
  }

  // Where the caption starts in the box.
  int textLeft() const {
    const int textWidth = measuredWidth_;
    int x = 0;
    if (label_->alignment_ == Alignment::Right) x = width() - textWidth;
    if (label_->alignment_ == Alignment::Center) x = (width() - textWidth) / 2;
    // Too wide for the box: the left side stays in view, or the right one for a right-aligned
    // text, as the classic label keeps them.
    if (textWidth > width() && label_->alignment_ != Alignment::Right) x = 0;
    return x;
  }

  // The panel's face set its baseline at 0.86 of its pixel size below the top; the substitute
  // face would set it lower and lose the bottom row of small figures in their boxes.
  static int baselineOf(const QFont& font) {
    int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).height();
    return qRound(pixels * 0.86);
  }

 private:
  Label* label_;
  // The caption last drawn and its width in the font: measured again only when either changes.
  std::string measuredCaption_;
  QTextLayout layout_;
  int measuredWidth_ = -1;
};

Label::Label(Control* parent, std::string name) : Control(parent, std::move(name), true) {
  auto* widget = new LabelWidget(this);
  attach(widget);
  widget->showTransparent(false);
}

void Label::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  static_cast<LabelWidget*>(widget())->captionChanged();
}

void Label::setAlignment(Alignment alignment) {
  alignment_ = alignment;
  applyLook();
}

void Label::setPressable(bool pressable, bool readAsButton) {
  pressable_ = pressable;
  readAsButton_ = readAsButton;
  // Tab reaches it; a click does not move the focus, so the mouse leaves no mark.
  widget()->setFocusPolicy(pressable ? Qt::TabFocus : Qt::NoFocus);
}

void Label::setTransparent(bool transparent) {
  transparent_ = transparent;
  static_cast<LabelWidget*>(widget())->showTransparent(transparent);
  applyLook();
}

}  // namespace tuvo::widgets
