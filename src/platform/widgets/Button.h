// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Push buttons: a caption ("&" marks the access key) or a 16-colour glyph, greyed while
// disabled. Mouse-down comes first, the click when the left button is released over it, the
// mouse-up last.

#include <string>
#include <vector>

#include "platform/widgets/Control.h"

namespace tuvo::widgets {

class Button : public Control {
 public:
  Button(Control* parent, std::string name);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);

 protected:
  void applyLook() override;

 private:
  std::string caption_;
};

class BitmapButton : public Button {
 public:
  BitmapButton(Control* parent, std::string name);
  // Rows of hexadecimal digits in the 16-colour palette; the bottom-left colour is transparent.
  void setGlyph(const std::vector<std::string>& rows);
  int glyphWidth() const { return glyphWidth_; }
  int glyphHeight() const { return glyphHeight_; }

 private:
  int glyphWidth_ = 0;
  int glyphHeight_ = 0;
};

}  // namespace tuvo::widgets
