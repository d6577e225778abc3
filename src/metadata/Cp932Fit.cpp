#include "metadata/Cp932Fit.h"

#include <QList>
#include <QString>
#include <cstdio>

#include "platform/text/Cp932.h"

namespace metadata {
namespace {

// The nearest text of one character that the code page holds: its compatibility form (full
// width to half, ligatures apart), else its letters without their accents; "?" when neither.
std::string nearest(const QString& character) {
  for (QString::NormalizationForm form :
       {QString::NormalizationForm_KC, QString::NormalizationForm_KD}) {
    QString candidate = character.normalized(form);
    QString bare;
    for (QChar c : candidate) {
      if (c.category() != QChar::Mark_NonSpacing) bare += c;
    }
    for (const QString& text : {candidate, bare}) {
      if (text.isEmpty() || text == character) continue;
      if (auto encoded = tuvo::text::fromUtf8(text.toStdString())) return *encoded.bytes;
    }
  }
  return "?";
}

}  // namespace

FittedText fitToCp932(const std::string& utf8) {
  FittedText fitted;
  if (auto encoded = tuvo::text::fromUtf8(utf8)) {
    fitted.cp932 = *encoded.bytes;
    fitted.utf8 = utf8;
    return fitted;
  }
  const QString text = QString::fromStdString(utf8);
  for (int i = 0; i < text.size();) {
    int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    QString character = text.mid(i, length);
    i += length;
    if (auto encoded = tuvo::text::fromUtf8(character.toStdString())) {
      fitted.cp932 += *encoded.bytes;
    } else {
      fitted.cp932 += nearest(character);
      fitted.changed = true;
    }
  }
  fitted.utf8 = tuvo::text::toUtf8(fitted.cp932);
  return fitted;
}

std::string cp932ShowingCodePoints(const std::string& utf8) {
  if (auto encoded = tuvo::text::fromUtf8(utf8)) return *encoded.bytes;
  std::string shown;
  const QList<uint> characters = QString::fromStdString(utf8).toUcs4();
  for (uint c : characters) {
    const char32_t one = c;
    QString character = QString::fromUcs4(&one, 1);
    if (auto encoded = tuvo::text::fromUtf8(character.toStdString())) {
      shown += *encoded.bytes;
    } else {
      char code[16];
      std::snprintf(code, sizeof code, "<U+%04X>", unsigned(c));
      shown += code;
    }
  }
  return shown;
}

}  // namespace metadata
