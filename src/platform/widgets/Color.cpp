// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The classic colours by name and value.
#include "platform/widgets/Color.h"

#include <algorithm>
#include <cmath>

namespace tuvo::widgets {

TColor resolveColor(TColor color) {
  if ((color & 0x80000000u) == 0) return color & 0xFFFFFFu;
  // The system colours of the desktop the panel was drawn on, fixed so every run looks alike.
  switch (color & 0xFFu) {
    case 0x05:
      return 0xFFFFFF;  // window
    case 0x08:
      return 0x000000;  // window text
    case 0x0F:
      return 0xF0F0F0;  // button face
    case 0x10:
      return 0xA0A0A0;  // button shadow
    case 0x12:
      return 0x000000;  // button text
    case 0x14:
      return 0xFFFFFF;  // button highlight
    default:
      return 0x000000;
  }
}

namespace {

double relativeLuminance(TColor color) {
  const TColor rgb = resolveColor(color);
  auto channel = [](unsigned value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(rgb & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
         0.0722 * channel((rgb >> 16) & 0xFF);
}

}  // namespace

double contrastRatio(TColor a, TColor b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor focusMarkColour(TColor background) {
  return contrastRatio(background, clBlack) >= contrastRatio(background, clWhite) ? clBlack
                                                                                  : clWhite;
}

}  // namespace tuvo::widgets
