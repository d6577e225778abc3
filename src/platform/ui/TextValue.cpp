/*
 * Stores the new text before calling onChange, so the handler reads it.
 */
#include "platform/ui/TextValue.h"

#include "platform/ui/Application.h"

namespace tuvo::ui {

void TextValue::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  if (onChange) onChange();
}

}  // namespace tuvo::ui
