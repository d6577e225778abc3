// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the ui layer only: the conversions between the classic properties and Qt's.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <string>
#include <string_view>

#include "platform/widgets/Control.h"
#include "platform/widgets/Shape.h"

namespace tuvo::widgets {

QColor toQColor(TColor color);
QFont toQFont(const Font& font);
QString toQString(std::string_view cp932);
Qt::Alignment toQtAlignment(Alignment alignment);
MouseButton fromQtButton(Qt::MouseButton button);

// A one-pixel frame: dark top and left edges and light bottom and right ones when lowered.
void drawBevelFrame(QPainter& painter, QRect r, BevelStyle style);

// The keyboard focus mark: a one-pixel frame just inside r, black or white, whichever stands out
// on background.
void drawFocusMark(QPainter& painter, QRect r, TColor background);

// The colours of a control with a text area (edit box, list box): its own colour behind, the
// font colour for the text.
void applyTextAreaColours(QWidget* widget, TColor background, TColor text);

}  // namespace tuvo::widgets
