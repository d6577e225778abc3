// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Screenshot.h"

#include <QDir>
#include <QWidget>

namespace tuvo::testing {

QImage saveScreenshot(const widgets::Control& window, const std::string& name) {
  QImage picture = window.widget()->grab().toImage();
  QDir().mkpath(QStringLiteral(TUVO_SCREENSHOT_DIR));
  // A run at another scale (QT_SCALE_FACTOR=2) keeps its pictures beside the 1x ones.
  QString scale = picture.devicePixelRatio() == 1.0
                      ? QString()
                      : QStringLiteral("@%1x").arg(picture.devicePixelRatio());
  picture.save(QStringLiteral(TUVO_SCREENSHOT_DIR "/") + QString::fromStdString(name) + scale +
               ".png");
  return picture;
}

widgets::TColor colourAt(const QImage& picture, int x, int y) {
  // Places are in the window's own pixels; a scaled picture has more of them.
  const double ratio = picture.devicePixelRatio();
  QRgb rgb = picture.pixel(int(x * ratio), int(y * ratio));
  return widgets::TColor(qRed(rgb)) | widgets::TColor(qGreen(rgb)) << 8 |
         widgets::TColor(qBlue(rgb)) << 16;
}

}  // namespace tuvo::testing
