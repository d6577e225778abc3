// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// 16-colour pictures given as rows of hexadecimal digits, turned into images.
#include "platform/widgets/Glyph.h"

#include <QBitmap>
#include <QImage>

#include "platform/widgets/QtBridge.h"

namespace tuvo::widgets {
namespace {

// Builds pictures from rows of hexadecimal digits, each digit an index into this table, so the
// order of the colours is part of the picture format. glyphImage makes the plain picture and
// clears its background; embossedImage starts from that result and uses its alpha to tell figure
// from background. The pixmap functions only convert what these two return.
constexpr QRgb kPalette16[16] = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0x80, 0x80, 0x80),
    qRgb(0xC0, 0xC0, 0xC0), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
};

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

}  // namespace

// The first row sets the width: longer rows are cut, and no row may be shorter, as its digits are
// read unchecked. No rows give an empty image.
QImage glyphImage(const std::vector<std::string>& rows) {
  int height = int(rows.size());
  int width = height ? int(rows.front().size()) : 0;
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorTable(QList<QRgb>(std::begin(kPalette16), std::end(kPalette16)));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.setPixel(x, y, uint(digitValue(rows[y][x])));
  }
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  if (height > 0 && width > 0) {
    // Read before the loop, which clears this very pixel. With an 8 in that corner, every 8 in the
    // picture turns transparent, inside the figure too.
    QRgb transparent = argb.pixel(0, height - 1);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (argb.pixel(x, y) == transparent) argb.setPixel(x, y, qRgba(0, 0, 0, 0));
      }
    }
  }
  return argb;
}

QPixmap glyphPixmap(const std::vector<std::string>& rows) {
  return QPixmap::fromImage(glyphImage(rows));
}

QImage embossedImage(const std::vector<std::string>& rows) {
  QImage glyph = glyphImage(rows);
  // The same size as the glyph, so both are drawn at the same place; the glyphs keep a margin of
  // transparent pixels for the white copy.
  QImage embossed(glyph.size(), QImage::Format_ARGB32);
  embossed.fill(Qt::transparent);
  auto isDark = [&](int x, int y) {
    QRgb pixel = glyph.pixel(x, y);
    // Cleared pixels are black with alpha 0, so without the alpha test the background would count
    // as dark. Grey 0x80 gives exactly 128 and is not dark; pure red gives 87 and is.
    return qAlpha(pixel) != 0 && qGray(pixel) < 128;
  };
  const QRgb white = qRgb(0xFF, 0xFF, 0xFF), shadow = toQColor(clBtnShadow).rgb();
  for (int y = 0; y < glyph.height(); ++y) {
    for (int x = 0; x < glyph.width(); ++x) {
      if (isDark(x, y) && embossed.valid(x + 1, y + 1)) embossed.setPixel(x + 1, y + 1, white);
    }
  }
  // The shadow goes on after the white: with dark pixels at (2,2) and (3,3), the white copy of the
  // first lands on the second and is covered again.
  for (int y = 0; y < glyph.height(); ++y) {
    for (int x = 0; x < glyph.width(); ++x) {
      if (isDark(x, y)) embossed.setPixel(x, y, shadow);
    }
  }
  return embossed;
}

QPixmap embossedPixmap(const std::vector<std::string>& rows) {
  return QPixmap::fromImage(embossedImage(rows));
}

}  // namespace tuvo::widgets
