// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Graphic controls without input: rectangle shapes and bevels.
#include "platform/widgets/Shape.h"

#include <QPainter>

#include "platform/widgets/MouseWidget.h"

namespace tuvo::widgets {

// Draws filled rectangles and bevel frames that let mouse input pass through them. Each control
// keeps the properties and attaches a small widget, which holds a pointer back and reads them
// afresh at every paint; a setter therefore only stores its values and calls applyLook. The frame
// drawing is a free function, so other widgets with bevels can share it.
class ShapeWidget : public QWidget {
 public:
  explicit ShapeWidget(Shape* shape) : shape_(shape) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);  // pen and brush cover the whole box
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    int pen = shape_->penWidth_;
    painter.fillRect(rect(), toQColor(shape_->penColor_));
    // The fill goes over the pen colour and leaves it showing as the outline: a box 20 wide with a
    // pen of 3 keeps an interior of 14.
    painter.fillRect(rect().adjusted(pen, pen, -pen, -pen), toQColor(shape_->color()));
  }

 private:
  Shape* shape_;
};

Shape::Shape(Control* parent, std::string name) : Control(parent, std::move(name), true) {
  attach(new ShapeWidget(this));
  setColor(clWhite);
}

void Shape::setPen(TColor color, int width) {
  penColor_ = color;
  penWidth_ = width;
  applyLook();
}

class BevelWidget : public QWidget {
 public:
  explicit BevelWidget(Bevel* bevel) : bevel_(bevel) {
    // Not marked opaque as the shape is: only the frame is painted, and what lies beneath must
    // show inside it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    drawBevelFrame(painter, rect(), bevel_->style());
  }

 private:
  Bevel* bevel_;
};

Bevel::Bevel(Control* parent, std::string name, BevelStyle style)
    : Control(parent, std::move(name), true), style_(style) {
  attach(new BevelWidget(this));
}

void drawBevelFrame(QPainter& painter, QRect r, BevelStyle style) {
  bool lowered = style == BevelStyle::Lowered;
  QColor topLeft = toQColor(lowered ? clBtnShadow : clBtnHighlight);
  QColor bottomRight = toQColor(lowered ? clBtnHighlight : clBtnShadow);
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
  // Drawn after the top and left edges, so the top right and bottom left corners take this colour.
  // QRect::bottom() is top + height - 1, the last row inside the box.
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

}  // namespace tuvo::widgets
