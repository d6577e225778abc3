#include "support/Screenshot.h"

#include <QDir>
#include <QWidget>

namespace tuvo::testing {

QImage saveScreenshot(const ui::Control& window, const std::string& name) {
  QImage picture = window.widget()->grab().toImage();
  QDir().mkpath(QStringLiteral(TUVO_SCREENSHOT_DIR));
  picture.save(QStringLiteral(TUVO_SCREENSHOT_DIR "/") + QString::fromStdString(name) + ".png");
  return picture;
}

ui::TColor colourAt(const QImage& picture, int x, int y) {
  QRgb rgb = picture.pixel(x, y);
  return ui::TColor(qRed(rgb)) | ui::TColor(qGreen(rgb)) << 8 | ui::TColor(qBlue(rgb)) << 16;
}

}  // namespace tuvo::testing
