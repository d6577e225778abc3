// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the deck icon as PNG files for the desktop's icon theme, one folder per size:
//   make_icons OUTPUT-FOLDER 16 32 48 64 128 256
// The icon is pixel art: larger sizes repeat its pixels, never blur them, and 32 is the
// original pixel for pixel. At 16 each 2 x 2 block keeps its rarest colour, so the thin lines
// (edges, figures, the lamp) stay.
#include <QDir>
#include <QImage>
#include <cstdio>
#include <map>
#include <string>

#include "platform/widgets/Glyph.h"
#include "views/panel/Glyphs.h"

namespace {

QImage halved(const QImage& image) {
  std::map<QRgb, int> count;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
  }
  QImage half(image.width() / 2, image.height() / 2, QImage::Format_ARGB32);
  for (int y = 0; y < half.height(); ++y) {
    for (int x = 0; x < half.width(); ++x) {
      QRgb chosen = image.pixel(2 * x, 2 * y);
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          QRgb candidate = image.pixel(2 * x + dx, 2 * y + dy);
          if (count[candidate] < count[chosen]) chosen = candidate;
        }
      }
      half.setPixel(x, y, chosen);
    }
  }
  return half;
}

QImage atSize(const QImage& icon, int size) {
  if (size == icon.width()) return icon;
  if (size * 2 == icon.width()) return halved(icon);
  return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons OUTPUT-FOLDER SIZE...\n");
    return 2;
  }
  QImage icon = tuvo::widgets::glyphImage(tuvo::views::deckIcon());
  for (int i = 2; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "make_icons: not an icon size: %s\n", argv[i]);
      return 2;
    }
    QString folder = QString::fromLocal8Bit(argv[1]) + "/" + QString::number(size);
    QDir().mkpath(folder);
    if (!atSize(icon, size).save(folder + "/tuvo32.png", "PNG")) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
