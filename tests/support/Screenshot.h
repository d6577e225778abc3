// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renders a window to a PNG in the build folder's screenshots/, for people to look at, and
// gives the rendered picture to tests that check colours at the places of controls.

#include <QImage>
#include <string>

#include "platform/widgets/Control.h"

namespace tuvo::testing {

QImage saveScreenshot(const widgets::Control& window, const std::string& name);

// The colour at (x, y) of the picture as a 24-bit blue-green-red value, like widgets::TColor.
widgets::TColor colourAt(const QImage& picture, int x, int y);

}  // namespace tuvo::testing
