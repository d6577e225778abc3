#pragma once
// A row of tabs. Before the user moves to another tab onChanging may refuse the move; after it
// onChange fires. The index set by the program fires nothing.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace tuvo::ui {

class TabControl : public Control {
 public:
  TabControl(Control* parent, std::string name);
  void setTabs(const std::vector<std::string>& captions);
  int tabIndex() const;
  void setTabIndex(int index);

  std::function<void(bool& allowChange)> onChanging;
  std::function<void()> onChange;

  // Called by the widget: asks onChanging, and moves and fires onChange when allowed.
  void userSelects(int index);
};

}  // namespace tuvo::ui
