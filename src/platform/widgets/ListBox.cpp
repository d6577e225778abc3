// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// List boxes with the classic properties and selection.
#include "platform/widgets/ListBox.h"

#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>

#include "platform/widgets/MouseWidget.h"

namespace tuvo::widgets {

class ListBoxWidget : public QListWidget {
 public:
  explicit ListBoxWidget(Control* control) : control_(control) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    control_->fireMouseDown(fromQtButton(event->button()), int(event->position().x()),
                            int(event->position().y()));
    QListWidget::mousePressEvent(event);
    // A click on an item selects it and reports it, even when it was selected already.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint())) {
      control_->fireClick();
    }
  }
  // The second press of a double click neither selects nor clicks: the first one did, and the
  // line under the pointer may be another by now (a click that moved its line away). Qt would
  // take it for a new press on the line that moved in.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->accept();
    if (itemAt(event->position().toPoint())) control_->fireDblClick();
  }
  // The keys that move only move: the cursor goes from line to line (a reader follows it) and
  // nothing is chosen until Space or Return; Return then acts as a double click would.
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
      const int row = currentRow();
      if (row < 0 || event->isAutoRepeat()) return;
      {
        QSignalBlocker quiet(this);
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
      }
      control_->fireClick();
      if (key != Qt::Key_Space) control_->fireDblClick();
      return;
    }
    const CursorAction action = cursorActionOf(key);
    if (action == CursorAction(-1)) {
      QListWidget::keyPressEvent(event);
      return;
    }
    const QModelIndex to = moveCursor(action, event->modifiers());
    if (to.isValid()) selectionModel()->setCurrentIndex(to, QItemSelectionModel::NoUpdate);
    event->accept();
  }
  // Typing the start of a line would choose it behind the program's back.
  void keyboardSearch(const QString&) override {}
  void focusInEvent(QFocusEvent* event) override {
    QListWidget::focusInEvent(event);
    // The cursor shows where the keys start, also before anything is chosen.
    if (currentRow() < 0 && count() > 0)
      selectionModel()->setCurrentIndex(model()->index(0, 0), QItemSelectionModel::NoUpdate);
    control_->fireEnter();
  }

 private:
  static CursorAction cursorActionOf(int key) {
    switch (key) {
      case Qt::Key_Up:
        return MoveUp;
      case Qt::Key_Down:
        return MoveDown;
      case Qt::Key_Home:
        return MoveHome;
      case Qt::Key_End:
        return MoveEnd;
      case Qt::Key_PageUp:
        return MovePageUp;
      case Qt::Key_PageDown:
        return MovePageDown;
      default:
        return CursorAction(-1);
    }
  }

  Control* control_;
};

namespace {
QListWidget* list(QWidget* widget) {
  return static_cast<QListWidget*>(widget);
}
}  // namespace

ListBox::ListBox(Control* parent, std::string name, bool sorted)
    : Control(parent, std::move(name), false), sorted_(sorted) {
  attach(new ListBoxWidget(this));
  setColor(clWindow);
}

int ListBox::add(const std::string& text) {
  int index = count();
  if (sorted_) {
    // Byte order, as the code page 932 bytes compare.
    auto place = std::upper_bound(
        items_.begin(), items_.end(), text, [](const std::string& a, const std::string& b) {
          return std::lexicographical_compare(
              a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
              });
        });
    index = int(place - items_.begin());
  }
  items_.insert(items_.begin() + index, text);
  list(widget())->insertItem(index, toQString(text));
  return index;
}

void ListBox::insert(int index, const std::string& text) {
  if (sorted_) {
    add(text);
    return;
  }
  index = std::clamp(index, 0, count());
  items_.insert(items_.begin() + index, text);
  list(widget())->insertItem(index, toQString(text));
}

void ListBox::remove(int index) {
  if (index < 0 || index >= count()) return;
  items_.erase(items_.begin() + index);
  QSignalBlocker quiet(widget());
  delete list(widget())->takeItem(index);
}

void ListBox::replace(int index, const std::string& text) {
  if (index < 0 || index >= count()) return;
  items_[std::size_t(index)] = text;
  list(widget())->item(index)->setText(toQString(text));
}

void ListBox::clear() {
  items_.clear();
  QSignalBlocker quiet(widget());
  list(widget())->clear();
}

int ListBox::itemIndex() const {
  const QModelIndexList selected = list(widget())->selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.front().row();
}

// The chosen line, not the keyboard's cursor: a redraw that chooses the same line again leaves
// the cursor where the user moved it.
void ListBox::setItemIndex(int index) {
  if (index < 0 || index >= count()) index = -1;
  if (index == itemIndex()) return;
  QSignalBlocker quiet(widget());
  if (index < 0) {
    list(widget())->clearSelection();
  } else {
    list(widget())->setCurrentRow(index);
  }
}

void ListBox::setItemHeight(int pixels) {
  list(widget())->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(pixels));
}

void ListBox::applyLook() {
  applyTextAreaColours(widget(), color(), fontColor());
}

}  // namespace tuvo::widgets
