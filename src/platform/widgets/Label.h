// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label: text on one line at the top of its box, clipped to it, on its own background or
// (transparent) on its parent's. It never grows with its text.

#include <string>

#include "platform/widgets/Control.h"

namespace tuvo::widgets {

class Label : public Control {
 public:
  Label(Control* parent, std::string name);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  Alignment alignment() const { return alignment_; }
  void setAlignment(Alignment alignment);
  bool transparent() const { return transparent_; }
  void setTransparent(bool transparent);
  // A label the user presses (a track button, the time display): it takes the keyboard focus,
  // shows a focus mark, and Space or Return press it as the left button does. A reader hears a
  // button, or the text it shows (with the press as its action) for a display that also works
  // as a switch.
  bool pressable() const { return pressable_; }
  bool readAsButton() const { return readAsButton_; }
  void setPressable(bool pressable, bool readAsButton = true);

 private:
  friend class LabelWidget;
  std::string caption_;
  Alignment alignment_ = Alignment::Left;
  bool transparent_ = false;
  bool pressable_ = false;
  bool readAsButton_ = true;
};

}  // namespace tuvo::widgets
