// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside made to fit code page 932, saying what had to be replaced.
#include "metadata/Cp932Fit.h"

#include <cstdio>

#include "platform/text/Cp932.h"
#include "platform/text/UnicodeForms.h"

namespace tuvo::metadata {
namespace {

// The nearest text of one character that the code page holds; "?" when there is none.
std::string nearest(const std::string& character) {
  for (const std::string& form : tuvo::text::compatibilityForms(character)) {
    if (auto encoded = tuvo::text::fromUtf8(form)) return *encoded.bytes;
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
  for (const std::string& character : tuvo::text::utf8Characters(utf8)) {
    if (auto encoded = tuvo::text::fromUtf8(character)) {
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
  for (const std::string& character : tuvo::text::utf8Characters(utf8)) {
    if (auto encoded = tuvo::text::fromUtf8(character)) {
      shown += *encoded.bytes;
    } else {
      char code[16];
      std::snprintf(code, sizeof code, "<U+%04X>", unsigned(tuvo::text::codePointOf(character)));
      shown += code;
    }
  }
  return shown;
}

}  // namespace tuvo::metadata
