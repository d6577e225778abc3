// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Color.h"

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

}  // namespace tuvo::widgets
