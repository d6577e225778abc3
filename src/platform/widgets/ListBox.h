// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list box of code page 932 texts. A sorted one keeps its items in ascending byte order; an
// unsorted one keeps them where they were put. The selected index set by the program fires
// nothing; the user's selection fires onClick.

#include <string>
#include <vector>

#include "platform/widgets/Control.h"

namespace tuvo::widgets {

class ListBox : public Control {
 public:
  ListBox(Control* parent, std::string name, bool sorted = false);

  int count() const { return int(items_.size()); }
  const std::string& item(int index) const { return items_.at(std::size_t(index)); }
  const std::vector<std::string>& items() const { return items_; }
  int add(const std::string& text);  // the index it took
  void insert(int index, const std::string& text);
  void remove(int index);
  void replace(int index, const std::string& text);
  void clear();
  int itemIndex() const;  // -1 when nothing is selected
  void setItemIndex(int index);
  void setItemHeight(int pixels);

 protected:
  void applyLook() override;

 private:
  bool sorted_;
  std::vector<std::string> items_;
};

}  // namespace tuvo::widgets
