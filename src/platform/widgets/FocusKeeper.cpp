// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard focus never falls to the bare window when a focused control is switched off.
#include "platform/widgets/FocusKeeper.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tuvo::widgets {

namespace {

// One a window: which control lost the focus by being switched off, and which took it over.
class FocusKeeper : public QObject {
 public:
  explicit FocusKeeper(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("tuvoFocusKeeper"));
  }

  static FocusKeeper* of(QWidget* window) {
    auto* keeper = window->findChild<FocusKeeper*>(QStringLiteral("tuvoFocusKeeper"),
                                                   Qt::FindDirectChildrenOnly);
    return keeper ? keeper : new FocusKeeper(window);
  }

  void keep(QWidget* widget) {
    lostBy_ = widget;
    standIn_ = nullptr;
    // Without the focus now, Qt does not pass it along the tab order one disabled control at a
    // time while the panel switches several: each hop would be spoken.
    widget->clearFocus();
    QTimer::singleShot(0, this, [this] { handOn(); });
  }

  void giveBack(QWidget* widget) {
    if (widget != lostBy_) return;
    QWidget* focused = window_->focusWidget();
    if (focused == nullptr || focused == standIn_) widget->setFocus(Qt::OtherFocusReason);
    lostBy_ = nullptr;
    standIn_ = nullptr;
  }

  static bool takesFocus(QWidget* candidate, QWidget* window) {
    return candidate->window() == window && candidate != window && candidate->isEnabled() &&
           candidate->isVisibleTo(window) && (candidate->focusPolicy() & Qt::TabFocus);
  }

 private:
  void handOn() {
    if (!lostBy_ || window_->focusWidget() != nullptr) return;  // the user has moved it
    if (takesFocus(lostBy_, window_)) {
      lostBy_->setFocus(Qt::OtherFocusReason);
      lostBy_ = nullptr;
      return;
    }
    QWidget* next = lostBy_->nextInFocusChain();
    while (next != lostBy_ && !takesFocus(next, window_)) next = next->nextInFocusChain();
    if (next == lostBy_) {
      next = lostBy_->previousInFocusChain();
      while (next != lostBy_ && !takesFocus(next, window_)) next = next->previousInFocusChain();
    }
    if (next == lostBy_) return;
    standIn_ = next;
    next->setFocus(Qt::OtherFocusReason);
  }

  QWidget* window_;
  QPointer<QWidget> lostBy_;
  QPointer<QWidget> standIn_;
};

}  // namespace

QWidget* firstFocusable(QWidget* window) {
  for (QWidget* next = window->nextInFocusChain(); next != window; next = next->nextInFocusChain())
    if (FocusKeeper::takesFocus(next, window)) return next;
  return nullptr;
}

void keepFocusOf(QWidget* widget) {
  QWidget* window = widget->window();
  if (window == widget || window->focusWidget() != widget) return;
  FocusKeeper::of(window)->keep(widget);
}

void giveBackFocusTo(QWidget* widget) {
  QWidget* window = widget->window();
  if (window == widget) return;
  if (auto* keeper = window->findChild<QObject*>(QStringLiteral("tuvoFocusKeeper"),
                                                 Qt::FindDirectChildrenOnly)) {
    static_cast<FocusKeeper*>(keeper)->giveBack(widget);
  }
}

}  // namespace tuvo::widgets
