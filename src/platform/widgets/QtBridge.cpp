// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The conversions between the classic properties and Qt's.
#include "platform/widgets/QtBridge.h"

#include <QWidget>

#include "platform/text/Cp932.h"

namespace tuvo::widgets {

// Translates between the classic control properties and Qt's own types: colours, code page 932
// text, fonts and alignments go to Qt, and mouse buttons come back from it. Two helpers apply
// those colours, one to a widget's palette and one to a painter. The functions keep no state, so
// they can be called in any order. A TColor is resolved first and then read with red in its lowest
// byte: 0x0000FF becomes pure red, 0xFF0000 pure blue.
QColor toQColor(TColor color) {
  TColor bgr = resolveColor(color);
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString toQString(std::string_view cp932) {
  std::string utf8 = text::toUtf8(cp932);
  return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QFont toQFont(const Font& font) {
  QFont qfont(font.name.empty() ? QString::fromUtf8("ＭＳ Ｐゴシック") : toQString(font.name));
  // The height is in pixels, not points, so the screen's resolution does not rescale it.
  qfont.setPixelSize(font.height);
  qfont.setBold(font.bold);
  qfont.setItalic(font.italic);
  if (font.stretch != 100) qfont.setStretch(font.stretch);
  if (!font.smooth) qfont.setStyleStrategy(QFont::NoAntialias);
  return qfont;
}

Qt::Alignment toQtAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Right:
      return Qt::AlignRight;
    case Alignment::Center:
      return Qt::AlignHCenter;
    case Alignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

MouseButton fromQtButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    // Any other button, a side button for instance, is reported as Left.
    default:
      return MouseButton::Left;
  }
}

void applyTextAreaColours(QWidget* widget, TColor background, TColor text) {
  // Starts from the widget's present palette so that the other colour roles keep their values.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, toQColor(background));
  palette.setColor(QPalette::Text, toQColor(text));
  widget->setPalette(palette);
}

void drawFocusMark(QPainter& painter, QRect r, TColor background) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(toQColor(focusMarkColour(background)), 1));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel past the rectangle's width and height: a 10 by 10 box is
  // drawn as 9 by 9 to stay within pixels 0 to 9.
  painter.drawRect(r.adjusted(0, 0, -1, -1));
  painter.restore();
}

}  // namespace tuvo::widgets
