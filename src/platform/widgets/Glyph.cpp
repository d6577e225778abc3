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

QImage glyphImage(const std::vector<std::string>& rows) {
  const int height = int(rows.size());
  const int width = height ? int(rows.front().size()) : 0;
  QImage image(width, height, QImage::Format_ARGB32);
  if (width == 0 || height == 0) return image;
  // The colour of the bottom left pixel is transparent throughout.
  const QRgb transparent = kPalette16[digitValue(rows[std::size_t(height - 1)][0])];
  for (int y = 0; y < height; ++y) {
    const std::string& row = rows[std::size_t(y)];
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb colour = kPalette16[digitValue(row[std::size_t(x)])];
      line[x] = colour == transparent ? qRgba(0, 0, 0, 0) : colour;
    }
  }
  return image;
}

QPixmap glyphPixmap(const std::vector<std::string>& rows) {
  return QPixmap::fromImage(glyphImage(rows));
}

QImage embossedImage(const std::vector<std::string>& rows) {
  const QImage glyph = glyphImage(rows);
  const int width = glyph.width(), height = glyph.height();
  // The same size as the glyph, so both are drawn at the same place; the glyphs keep a margin of
  // transparent pixels for the white copy.
  QImage embossed(glyph.size(), QImage::Format_ARGB32);
  embossed.fill(Qt::transparent);
  auto isDark = [&](int x, int y) {
    const QRgb pixel = reinterpret_cast<const QRgb*>(glyph.constScanLine(y))[x];
    return qAlpha(pixel) != 0 && qGray(pixel) < 128;
  };
  const QRgb white = qRgb(0xFF, 0xFF, 0xFF), shadow = toQColor(clBtnShadow).rgb();
  // A white copy one pixel down and right, and the glyph's dark pixels in shadow over it.
  for (int y = 0; y + 1 < height; ++y) {
    auto* below = reinterpret_cast<QRgb*>(embossed.scanLine(y + 1));
    for (int x = 0; x + 1 < width; ++x) {
      if (isDark(x, y)) below[x + 1] = white;
    }
  }
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(embossed.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (isDark(x, y)) line[x] = shadow;
    }
  }
  return embossed;
}

QPixmap embossedPixmap(const std::vector<std::string>& rows) {
  return QPixmap::fromImage(embossedImage(rows));
}

}  // namespace tuvo::widgets
