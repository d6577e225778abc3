// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of tabs. Before the user moves to another tab onChanging may refuse the move; after it
// onChange fires. The index set by the program fires nothing. Ctrl+Tab and Ctrl+Page Down go to
// the next tab from anywhere in the window, Ctrl+Shift+Tab and Ctrl+Page Up to the previous.

#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"

class QPoint;

namespace tuvo::widgets {

class TabControl : public Control {
 public:
  TabControl(Control* parent, std::string name);
  void setTabs(const std::vector<std::string>& captions);
  // What a reader says of each tab (UTF-8), in the order of the tabs.
  void setAccessibleTabNames(const std::vector<std::string>& utf8Names);
  int tabIndex() const;
  void setTabIndex(int index);

  std::function<void(bool& allowChange)> onChanging;
  std::function<void()> onChange;

  // Called by the widget: asks onChanging, and moves and fires onChange when allowed.
  void userSelects(int index);

  // For driving input in tests: the row of tabs and the centre of tab index within it.
  QWidget* tabWidget(int index) const;
  QPoint tabCentre(int index) const;
};

}  // namespace tuvo::widgets
