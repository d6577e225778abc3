#include "platform/ui/Label.h"

#include <QPainter>

#include "platform/ui/MouseWidget.h"

namespace tuvo::ui {

class LabelWidget : public MouseWidget {
 public:
  explicit LabelWidget(Label* label) : MouseWidget(label), label_(label) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!label_->transparent_) painter.fillRect(rect(), toQColor(label_->color()));
    painter.setClipRect(rect());
    painter.setFont(font());
    painter.setPen(isEnabled() ? toQColor(label_->fontColor()) : toQColor(clBtnShadow));
    // One line at the top; a text wider than the box is cut, never wrapped.
    QRect area = rect();
    area.setWidth(std::max(area.width(), 1));
    // Titles are shown as they are: an "&" in one is a character, not an access key.
    int flags = int(toQtAlignment(label_->alignment_)) | Qt::AlignTop | Qt::TextSingleLine |
                Qt::TextDontClip;
    QString text = toQString(label_->caption_);
    QFontMetrics metrics(font());
    int textWidth = metrics.horizontalAdvance(text);
    if (textWidth > area.width()) {
      // Too wide for the box: keep the aligned side in view, as the classic label does.
      if (label_->alignment_ == Alignment::Center)
        area.adjust(-(textWidth - area.width()) / 2, 0, 0, 0);
      area.setWidth(textWidth);
      if (label_->alignment_ == Alignment::Right) area.moveRight(rect().right());
    }
    painter.drawText(area, flags, text);
  }

 private:
  Label* label_;
};

Label::Label(Control* parent, std::string name) : Control(parent, std::move(name), true) {
  attach(new LabelWidget(this));
}

void Label::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  applyLook();
}

void Label::setAlignment(Alignment alignment) {
  alignment_ = alignment;
  applyLook();
}

void Label::setTransparent(bool transparent) {
  transparent_ = transparent;
  applyLook();
}

}  // namespace tuvo::ui
