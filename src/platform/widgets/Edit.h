// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line edit box. Its text is code page 932 bytes. A change made by the program fires
// onChange at once (never when the text is already there); the user's typing fires it too. A
// line break can be neither typed nor pasted. What the user types that code page 932 cannot
// hold is never stored as something else: text() keeps the last text the code page could hold
// and unencodable() names the character that stands in the way.

#include <functional>
#include <string>

#include "platform/widgets/Control.h"

namespace tuvo::widgets {

class Edit : public Control {
 public:
  Edit(Control* parent, std::string name);

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  char32_t unencodable() const { return unencodable_; }
  void setReadOnly(bool readOnly);
  void selectAll();

  std::function<void()> onChange;
  // A typed character, as the key code (13 for Enter); the handler may set it to 0 to drop it.
  std::function<void(char& key)> onKeyPress;

  // Called by the widget.
  void userEdited(const std::string& utf8);
  bool fireKeyPress(char& key);

 protected:
  void applyLook() override;

 private:
  std::string text_;
  char32_t unencodable_ = 0;
};

}  // namespace tuvo::widgets
