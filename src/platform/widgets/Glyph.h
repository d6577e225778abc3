// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the ui layer only: 16-colour pictures given as rows of hexadecimal digits, one digit a
// pixel, in the classic 16-colour palette (0 black, 7 grey, 8 silver, F white ...). The colour
// of the bottom-left pixel is transparent.

#include <QImage>
#include <QPixmap>
#include <string>
#include <vector>

namespace tuvo::widgets {

// ARGB pixels, the transparent colour with alpha 0.
QImage glyphImage(const std::vector<std::string>& rows);
QPixmap glyphPixmap(const std::vector<std::string>& rows);
// The glyph as the classic platform draws a disabled one: its dark parts in the shadow colour
// over a white copy shifted one pixel down and right; everything else transparent.
QImage embossedImage(const std::vector<std::string>& rows);
QPixmap embossedPixmap(const std::vector<std::string>& rows);

}  // namespace tuvo::widgets
