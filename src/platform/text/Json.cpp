// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the JSON the disc databases answer with.
#include "platform/text/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tuvo::text {

// Copies a Qt value into a JsonValue, calling itself for array items and object members. Exactly
// one field is filled, according to the kind; true, false and null match no branch and come out
// like a missing member.
struct JsonBuilder {
  static JsonValue from(const QJsonValue& value) {
    JsonValue built;
    if (value.isString()) {
      built.text_ = value.toString().toStdString();
    } else if (value.isDouble()) {
      built.number_ = value.toDouble();
    } else if (value.isArray()) {
      for (const QJsonValue& item : value.toArray()) built.items_.push_back(from(item));
    } else if (value.isObject()) {
      const QJsonObject object = value.toObject();
      for (auto it = object.begin(); it != object.end(); ++it) {
        built.members_.emplace(it.key().toStdString(), from(it.value()));
      }
    }
    return built;
  }
};

const JsonValue& JsonValue::operator[](const std::string& name) const {
  // One shared empty value serves every failed lookup, so the reference stays valid and a chain of
  // lookups can go on through it.
  static const JsonValue nothing;
  auto found = members_.find(name);
  return found == members_.end() ? nothing : found->second;
}

JsonValue parseJson(const std::string& text) {
  QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text));
  // Text that does not parse is neither object nor array and ends in the empty value.
  if (document.isObject()) return JsonBuilder::from(document.object());
  if (document.isArray()) return JsonBuilder::from(document.array());
  return {};
}

}  // namespace tuvo::text
