// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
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
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    QListWidget::mouseDoubleClickEvent(event);
    if (itemAt(event->position().toPoint())) control_->fireDblClick();
  }
  void keyPressEvent(QKeyEvent* event) override {
    int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0) control_->fireClick();
  }
  void focusInEvent(QFocusEvent* event) override {
    QListWidget::focusInEvent(event);
    control_->fireEnter();
  }

 private:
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
  return list(widget())->currentRow();
}

void ListBox::setItemIndex(int index) {
  QSignalBlocker quiet(widget());
  if (index < 0 || index >= count()) {
    list(widget())->setCurrentRow(-1);
    list(widget())->clearSelection();
  } else {
    list(widget())->setCurrentRow(index);
  }
}

void ListBox::setItemHeight(int pixels) {
  list(widget())->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(pixels));
}

void ListBox::setFocus() {
  widget()->setFocus();
}

void ListBox::applyLook() {
  applyTextAreaColours(widget(), color(), fontColor());
}

}  // namespace tuvo::widgets
