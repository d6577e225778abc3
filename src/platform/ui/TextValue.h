#pragma once
// A text with a change notification, for state the window keeps in an edit that nobody sees:
// writing the text it already holds fires nothing; any other text fires onChange at once,
// before the setter returns.

#include <functional>
#include <string>

namespace tuvo::ui {

class TextValue {
 public:
  explicit TextValue(std::string text = {}) : text_(std::move(text)) {}
  const std::string& text() const { return text_; }
  void setText(const std::string& text);

  std::function<void()> onChange;

 private:
  std::string text_;
};

}  // namespace tuvo::ui
