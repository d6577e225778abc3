// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Panel.h"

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
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(panel_->color()));
    drawBevelFrame(painter, rect(), panel_->outer_);
    drawBevelFrame(painter, rect().adjusted(1, 1, -1, -1), panel_->inner_);
    painter.setFont(font());
    painter.setPen(toQColor(panel_->fontColor()));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, toQString(panel_->caption_));
  }

 private:
  Panel* panel_;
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
