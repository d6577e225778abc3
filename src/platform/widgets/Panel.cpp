// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Panels with their bevels.
#include "platform/widgets/Panel.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/widgets/MouseWidget.h"

namespace tuvo::widgets {
class PanelWidget : public MouseWidget {
 public:
  // It covers every pixel of its box: what lies under it is never drawn for it.
  explicit PanelWidget(Panel* panel) : MouseWidget(panel), panel_(panel) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(panel_->color()));
    drawBevelFrame(painter, rect(), panel_->outer_);
    drawBevelFrame(painter, rect().adjusted(1, 1, -1, -1), panel_->inner_);
    // The caption is laid out only where it is drawn: most of what is drawn again of a panel
    // lies under a control that changed, away from its middle.
    if (panel_->caption_.empty()) return;
    if (captionFor_ != panel_->caption_ || captionSize_ != size() || captionBox_.isNull()) {
      captionFor_ = panel_->caption_;
      captionSize_ = size();
      caption_ = toQString(captionFor_);
      captionBox_ = QFontMetrics(font()).boundingRect(rect(), kCaptionFlags, caption_);
    }
    if (!event->region().intersects(captionBox_)) return;
    painter.setFont(font());
    painter.setPen(toQColor(panel_->fontColor()));
    painter.drawText(rect(), kCaptionFlags, caption_);
  }
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) captionBox_ = QRect();
    MouseWidget::changeEvent(event);
  }

 private:
  static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextSingleLine;
  Panel* panel_;
  std::string captionFor_;  // the caption whose box is known
  QSize captionSize_;
  QString caption_;
  QRect captionBox_;
};

Panel::Panel(Control* parent, std::string name) : Control(parent, std::move(name), false) {
  attach(new PanelWidget(this));
}

void Panel::setCaption(std::string caption) {
  caption_ = std::move(caption);
  applyLook();
}

void Panel::setBevels(BevelStyle outer, BevelStyle inner) {
  outer_ = outer;
  inner_ = inner;
  applyLook();
}

}  // namespace tuvo::widgets
