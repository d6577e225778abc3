// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which characters stand for which: compatibility forms and letters without their accents.
#include "platform/text/UnicodeForms.h"

#include <QList>
#include <QString>
#include <algorithm>

namespace tuvo::text {

std::vector<std::string> utf8Characters(std::string_view utf8) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte alone gives the length; a stray continuation byte counts as 1, so the loop
    // moves on.
    std::size_t length = lead < 0x80             ? 1
                         : (lead & 0xE0) == 0xC0 ? 2
                         : (lead & 0xF0) == 0xE0 ? 3
                         : (lead & 0xF8) == 0xF0 ? 4
                                                 : 1;
    // A character cut off at the end yields the bytes that are left.
    length = std::min(length, utf8.size() - i);
    characters.emplace_back(utf8.substr(i, length));
    i += length;
  }
  return characters;
}

char32_t codePointOf(std::string_view utf8Character) {
  const QList<uint> points =
      QString::fromUtf8(utf8Character.data(), qsizetype(utf8Character.size())).toUcs4();
  // Further code points in the string are ignored; an empty string gives 0.
  return points.isEmpty() ? 0 : char32_t(points.front());
}

std::vector<std::string> compatibilityForms(std::string_view utf8Character) {
  const QString character =
      QString::fromUtf8(utf8Character.data(), qsizetype(utf8Character.size()));
  std::vector<std::string> forms;
  auto add = [&](const QString& form) {
    std::string text = form.toStdString();
    // The three attempts below often agree, so repeats are dropped here and the first place is
    // kept.
    if (!form.isEmpty() && form != character &&
        std::find(forms.begin(), forms.end(), text) == forms.end()) {
      forms.push_back(text);
    }
  };
  auto withoutAccents = [](const QString& text) {
    QString bare;
    for (QChar c : text) {
      if (c.category() != QChar::Mark_NonSpacing) bare += c;
    }
    return bare;
  };
  const QString compatible = character.normalized(QString::NormalizationForm_KC);
  add(compatible);
  add(withoutAccents(compatible));
  // Needed for composed letters: "é" is unchanged by KC and has no separate mark to remove, while
  // KD splits it into "e" and an accent, leaving "e". Full-width "Ａ" already becomes "A" in the
  // first step, and the later two add nothing.
  add(withoutAccents(character.normalized(QString::NormalizationForm_KD)));
  return forms;
}

}  // namespace tuvo::text
