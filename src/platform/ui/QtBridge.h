#pragma once
// Inside the ui layer only: the conversions between the classic properties and Qt's.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "platform/ui/Control.h"

namespace tuvo::ui {

QColor toQColor(TColor color);
QFont toQFont(const Font& font);
QString toQString(std::string_view cp932);
Qt::Alignment toQtAlignment(Alignment alignment);
MouseButton fromQtButton(Qt::MouseButton button);

}  // namespace tuvo::ui
