// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drop-down lists with the classic properties.
#include "platform/widgets/ComboBox.h"

#include <QComboBox>

#include "platform/widgets/Application.h"
#include "platform/widgets/MouseWidget.h"

namespace tuvo::widgets {
namespace {
// The cast is unchecked: it holds because the constructor attaches a QComboBox.
QComboBox* combo(QWidget* widget) {
  return static_cast<QComboBox*>(widget);
}
}  // namespace

ComboBox::ComboBox(Control* parent, std::string name) : Control(parent, std::move(name), false) {
  auto* box = new QComboBox;
  attach(box);
  // Qt sends activated for the user's choice only, and also when the same item is picked again, so
  // onChange can run with the index unchanged.
  QObject::connect(box, &QComboBox::activated, [this](int) { fireChange(); });
}

void ComboBox::setItems(const std::vector<std::string>& items) {
  items_ = items;
  // Clearing and refilling move the current index: the first item added becomes current, so it
  // ends at 0, or -1 for an empty list.
  QSignalBlocker quiet(widget());
  combo(widget())->clear();
  for (const std::string& text : items_) combo(widget())->addItem(toQString(text));
}

int ComboBox::itemIndex() const {
  return combo(widget())->currentIndex();
}

void ComboBox::setItemIndex(int index) {
  QSignalBlocker quiet(widget());
  combo(widget())->setCurrentIndex(index);
}

void ComboBox::fireChange() {
  Application::runGuarded([&] {
    if (onChange) onChange();
  });
}

}  // namespace tuvo::widgets
