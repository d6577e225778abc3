// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the panel: the six transport glyphs and the window icon, as rows of
// 16-colour palette digits (the bottom-left pixel's colour is transparent).

#include <string>
#include <vector>

namespace tuvo::views {

using Picture = std::vector<std::string>;

const Picture& previousGlyph();  // 16 x 12: bar at the left, triangle pointing left
const Picture& nextGlyph();      // 17 x 12: triangle pointing right, bar at the right
const Picture& playGlyph();      // 13 x 12: triangle pointing right
const Picture& pauseGlyph();     // 9 x 12: two vertical bars
const Picture& stopGlyph();      // 13 x 10: square
const Picture& ejectGlyph();     // 15 x 13: triangle pointing up over a bar
const Picture& deckIcon();       // 32 x 32: a CD deck

}  // namespace tuvo::views
