// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel: a windowed surface for other controls, with its colour, inner and outer bevels and a
// caption drawn centred on its face (beneath anything placed on it).

#include <string>

#include "platform/widgets/Control.h"
#include "platform/widgets/Shape.h"

namespace tuvo::widgets {

class Panel : public Control {
 public:
  Panel(Control* parent, std::string name);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  void setBevels(BevelStyle outer, BevelStyle inner);

 private:
  friend class PanelWidget;
  std::string caption_;
  BevelStyle outer_ = BevelStyle::Raised;
  BevelStyle inner_ = BevelStyle::Raised;
};

}  // namespace tuvo::widgets
