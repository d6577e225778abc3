// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Moving the focus among a group of controls with the arrow keys.
#include "platform/widgets/ArrowKeyGroup.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace tuvo::widgets {

namespace {

// An event filter on the members that keeps one of them as the tab stop. An arrow, Home or End key
// moves the focus, and the FocusIn that follows comes back through the filter and moves the tab
// stop along. The first member is its QObject parent and deletes it.
class ArrowKeyGroup : public QObject {
 public:
  ArrowKeyGroup(std::vector<QWidget*> members, int columns)
      : QObject(members.front()), columns_(columns) {
    for (QWidget* member : members) {
      members_.emplace_back(member);
      member->installEventFilter(this);
    }
    enterAt(0);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const int index = indexOf(watched);
    if (index < 0) return false;
    if (event->type() == QEvent::FocusIn) {
      enterAt(index);
    } else if (event->type() == QEvent::KeyPress) {
      const int target = targetOf(static_cast<QKeyEvent*>(event)->key(), index);
      if (target < 0) return false;
      // A disabled target is not skipped over: the focus stays, yet the key counts as handled, so
      // the widget's own arrow handling never sees it.
      if (target != index && members_[std::size_t(target)]->isEnabled())
        members_[std::size_t(target)]->setFocus(Qt::TabFocusReason);
      return true;
    }
    return false;
  }

 private:
  int indexOf(QObject* watched) const {
    for (std::size_t i = 0; i < members_.size(); ++i)
      if (members_[i] == watched) return int(i);
    return -1;
  }

  // Gives -1 for a key that is not the group's. With 5 members in 3 columns, Down from 1 gives 4,
  // Down from 2 gives 5, past the last, so stays at 2, and Right from 2 goes on to 3 in the next
  // row.
  int targetOf(int key, int from) const {
    const int last = int(members_.size()) - 1;
    int to = -1;
    switch (key) {
      case Qt::Key_Left:
        to = from - 1;
        break;
      case Qt::Key_Right:
        to = from + 1;
        break;
      case Qt::Key_Up:
        to = from - columns_;
        break;
      case Qt::Key_Down:
        to = from + columns_;
        break;
      case Qt::Key_Home:
        return 0;
      case Qt::Key_End:
        return last;
      default:
        return -1;
    }
    return to < 0 || to > last ? from : to;  // the edge holds
  }

  // Only the member last reached takes the focus by Tab: the group is one stop in the order.
  void enterAt(int index) {
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (!members_[i]) continue;
      // NoFocus keeps out Tab and clicks but not setFocus(), so the arrow keys still reach these
      // members.
      members_[i]->setFocusPolicy(int(i) == index ? Qt::TabFocus : Qt::NoFocus);
    }
  }

  std::vector<QPointer<QWidget>> members_;
  int columns_;
};

}  // namespace

void groupForArrowKeys(const std::vector<Control*>& members, int columns) {
  if (members.empty()) return;
  std::vector<QWidget*> widgets;
  for (Control* member : members) widgets.push_back(member->widget());
  new ArrowKeyGroup(std::move(widgets), columns);
}

}  // namespace tuvo::widgets
