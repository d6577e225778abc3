// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as the classic controls keep them: 24-bit values in blue-green-red byte order, plus
// the system colours (high bit set, the low byte names the system colour).

#include <cstdint>

namespace tuvo::widgets {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clBtnShadow = 0x80000010;
inline constexpr TColor clBtnText = 0x80000012;
inline constexpr TColor clBtnHighlight = 0x80000014;

// The 24-bit blue-green-red value a colour is drawn with (system colours resolved).
TColor resolveColor(TColor color);

// The contrast of two colours as the accessibility guidelines reckon it: 1 (alike) to 21
// (black on white).
double contrastRatio(TColor a, TColor b);
// The colour of a focus mark on background: black or white, whichever stands out more (at
// least 4.5:1 against any background).
TColor focusMarkColour(TColor background);

}  // namespace tuvo::widgets
