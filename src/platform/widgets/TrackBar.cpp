// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The slider with its classic properties and events.
#include "platform/widgets/TrackBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QStyleOptionSlider>

#include "platform/widgets/Application.h"
#include "platform/widgets/MouseWidget.h"

namespace tuvo::widgets {

// Qt moves a slider through actions; each action of the user's input becomes one step
// notification after its value is applied, and the release of the mouse or the key that made
// the move becomes the end-of-move notification.
class TrackBarWidget : public QSlider {
 public:
  explicit TrackBarWidget(TrackBar* control) : QSlider(Qt::Horizontal), control_(control) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QObject::connect(this, &QAbstractSlider::actionTriggered, [this](int) {
      if (insideInput_) {
        ++pendingSteps_;
      } else {
        repeatPending_ = true;  // an auto-repeat of a held mouse button
      }
    });
    QObject::connect(this, &QAbstractSlider::valueChanged, [this](int) {
      if (repeatPending_) {
        repeatPending_ = false;
        control_->fireChange(TrackBarNotification::Step);
      }
    });
  }

 protected:
  // The groove and its tick marks (one a second: hundreds on a long track) cost the style far
  // more to draw than the thumb, and change only with the size, the range and the state; while
  // playing only the thumb moves. They are drawn once into a picture, on the colour of the
  // surface the bar lies on, and laid under the thumb: the bar covers its box, so nothing under
  // it is drawn again when the thumb moves.
  // The style's focus frame is drawn in the inverse of the face and is lost on the dark display;
  // ours is two frames, one that stands out on the display around the bar, one on its face.
  void paintEvent(QPaintEvent*) override {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.state &= ~QStyle::State_HasFocus;
    const UnderThumb key{size(),
                         minimum(),
                         maximum(),
                         tickInterval(),
                         int(option.state & (QStyle::State_Enabled | QStyle::State_Active)),
                         palette().cacheKey(),
                         surfaceColour(),
                         devicePixelRatioF()};
    if (!(key == underThumbKey_)) {
      underThumb_ = QPixmap(size() * key.scale);
      underThumb_.setDevicePixelRatio(key.scale);
      underThumb_.fill(toQColor(key.surface));
      QPainter painter(&underThumb_);
      QStyleOptionSlider under = option;
      under.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
      style()->drawComplexControl(QStyle::CC_Slider, &under, &painter, this);
      underThumbKey_ = key;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, underThumb_);
    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
    paintedHandle_ =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (hasFocus()) {
      drawFocusMark(painter, rect(), surfaceColour());
      drawFocusMark(painter, rect().adjusted(1, 1, -1, -1), clBtnFace);
    }
  }

  // A new value whose thumb stands on the pixels it was drawn on asks for no drawing: on a long
  // track the position moves by a second many times before the thumb moves by a pixel.
  void sliderChange(SliderChange change) override {
    if (change == SliderValueChange && !paintedHandle_.isNull()) {
      QStyleOptionSlider option;
      initStyleOption(&option);
      if (style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this) ==
          paintedHandle_)
        return;
    }
    QSlider::sliderChange(change);
  }

  void mousePressEvent(QMouseEvent* event) override {
    control_->fireMouseDown(fromQtButton(event->button()), int(event->position().x()),
                            int(event->position().y()));
    runInput([&] { QSlider::mousePressEvent(event); });
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    runInput([&] { QSlider::mouseMoveEvent(event); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    bool ending = event->button() == Qt::LeftButton;
    runInput([&] { QSlider::mouseReleaseEvent(event); });
    if (ending) control_->fireChange(TrackBarNotification::EndOfMove);
  }
  void keyPressEvent(QKeyEvent* event) override {
    runInput([&] { QSlider::keyPressEvent(event); });
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    QSlider::keyReleaseEvent(event);
    if (!event->isAutoRepeat() && movesSlider(event->key())) {
      control_->fireChange(TrackBarNotification::EndOfMove);
    }
  }
  void wheelEvent(QWheelEvent* event) override {
    runInput([&] { QSlider::wheelEvent(event); });
    control_->fireChange(TrackBarNotification::EndOfMove);
  }

 private:
  static bool movesSlider(int key) {
    switch (key) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_Home:
      case Qt::Key_End:
        return true;
      default:
        return false;
    }
  }

  template <typename Input>
  void runInput(Input input) {
    insideInput_ = true;
    pendingSteps_ = 0;
    input();
    insideInput_ = false;
    for (int steps = pendingSteps_; steps > 0; --steps) {
      control_->fireChange(TrackBarNotification::Step);
    }
    pendingSteps_ = 0;
  }

  TrackBar* control_;
  TColor surfaceColour() const {
    const Control* surface = control_->parent();
    return surface ? surface->color() : clBtnFace;
  }
  // What the picture under the thumb was drawn for.
  struct UnderThumb {
    QSize size;
    int minimum = 0, maximum = -1, tickInterval = 0, state = 0;
    qint64 palette = 0;
    TColor surface = clBtnFace;
    qreal scale = 0;
    bool operator==(const UnderThumb&) const = default;
  };
  UnderThumb underThumbKey_;
  QPixmap underThumb_;
  QRect paintedHandle_;
  bool insideInput_ = false;
  int pendingSteps_ = 0;
  bool repeatPending_ = false;
};

namespace {
QSlider* slider(QWidget* widget) {
  return static_cast<QSlider*>(widget);
}
}  // namespace

TrackBar::TrackBar(Control* parent, std::string name) : Control(parent, std::move(name), false) {
  attach(new TrackBarWidget(this));
  QSlider* bar = slider(widget());
  bar->setRange(0, 10);
  bar->setSingleStep(5);
  bar->setPageStep(5);
  bar->setTickPosition(QSlider::TicksBelow);
  bar->setTickInterval(1);
  bar->setTracking(true);
}

int TrackBar::position() const {
  return slider(widget())->value();
}

void TrackBar::setPosition(int position) {
  QSignalBlocker quiet(widget());
  slider(widget())->setValue(position);
}

int TrackBar::min() const {
  return slider(widget())->minimum();
}
int TrackBar::max() const {
  return slider(widget())->maximum();
}

void TrackBar::setRange(int min, int max) {
  QSignalBlocker quiet(widget());
  slider(widget())->setRange(min, max);
}

int TrackBar::lineSize() const {
  return slider(widget())->singleStep();
}
int TrackBar::pageSize() const {
  return slider(widget())->pageStep();
}

void TrackBar::moveAsUser(int position) {
  const int before = this->position();
  setPosition(position);
  if (this->position() != before) fireChange(TrackBarNotification::Step);
  fireChange(TrackBarNotification::EndOfMove);
}

void TrackBar::fireChange(TrackBarNotification notification) {
  Application::runGuarded([&] {
    if (onChange) onChange(notification);
  });
}

}  // namespace tuvo::widgets
