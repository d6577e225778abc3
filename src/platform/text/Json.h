// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JSON text as a tree of plain values, for the layers above that must not see Qt. Looking up
// what is not there gives an empty value, so a reader walks an answer without checks at every
// step.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tuvo::text {

class JsonValue {
 public:
  // The member of an object, or an empty value.
  const JsonValue& operator[](const std::string& name) const;
  const std::vector<JsonValue>& items() const { return items_; }  // of an array
  const std::string& text() const { return text_; }               // of a string
  std::optional<double> number() const { return number_; }        // of a number
  bool empty() const { return items_.empty() && members_.empty() && text_.empty() && !number_; }

 private:
  friend JsonValue parseJson(const std::string& text);
  friend struct JsonBuilder;
  std::string text_;
  std::optional<double> number_;
  std::vector<JsonValue> items_;
  std::map<std::string, JsonValue> members_;
};

// An empty value when the text is not JSON.
JsonValue parseJson(const std::string& text);

}  // namespace tuvo::text
