// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Graphic controls without input: a rectangle shape (fill and outline) and a bevel.

#include "platform/widgets/Control.h"

namespace tuvo::widgets {

class Shape : public Control {
 public:
  Shape(Control* parent, std::string name);
  TColor brushColor() const { return color(); }
  void setBrushColor(TColor color) { setColor(color); }
  void setPen(TColor color, int width);

 private:
  friend class ShapeWidget;
  TColor penColor_ = clBlack;
  int penWidth_ = 1;
};

enum class BevelStyle { Lowered, Raised };

// A box frame: dark top and left edges, light bottom and right ones when lowered.
class Bevel : public Control {
 public:
  Bevel(Control* parent, std::string name, BevelStyle style);
  BevelStyle style() const { return style_; }

 private:
  BevelStyle style_;
};

}  // namespace tuvo::widgets
