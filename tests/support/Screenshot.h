#pragma once
// Renders a window to a PNG in the build folder's screenshots/, for people to look at, and
// gives the rendered picture to tests that check colours at the places of controls.

#include <QImage>
#include <string>

#include "platform/ui/Control.h"

namespace tuvo::testing {

QImage saveScreenshot(const ui::Control& window, const std::string& name);

// The colour at (x, y) of the picture as a 24-bit blue-green-red value, like ui::TColor.
ui::TColor colourAt(const QImage& picture, int x, int y);

}  // namespace tuvo::testing
