// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drop-down list to choose from. The index set by the program fires nothing; the user's
// choice fires onChange.

#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"

namespace tuvo::widgets {

class ComboBox : public Control {
 public:
  ComboBox(Control* parent, std::string name);
  void setItems(const std::vector<std::string>& items);
  int count() const { return int(items_.size()); }
  const std::string& item(int index) const { return items_.at(std::size_t(index)); }
  int itemIndex() const;
  void setItemIndex(int index);

  std::function<void()> onChange;
  void fireChange();

 private:
  std::vector<std::string> items_;
};

}  // namespace tuvo::widgets
