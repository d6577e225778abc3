// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures on the panel's transport buttons and the deck's icon.
#include "views/panel/Glyphs.h"

namespace tuvo::views {
namespace {

// Drawn with '.' for the transparent olive, '#' black, 'w' white edge, 'g' grey edge.
Picture paint(std::initializer_list<const char*> rows) {
  Picture picture;
  for (const char* row : rows) {
    // The rows are string literals, so each is copied and its characters are rewritten in place:
    // "...g" becomes "3337".
    std::string digits(row);
    for (char& c : digits) {
      switch (c) {
        case '#':
          c = '0';
          break;
        case 'w':
          c = 'F';
          break;
        case 'g':
          c = '7';
          break;
        case 's':
          c = '8';
          break;
        case 'l':
          c = 'A';
          break;
        case 'r':
          c = '9';
          break;
        // '.' has no case of its own and lands here, as does a mistyped letter: it turns
        // transparent and no error shows.
        default:
          c = '3';
          break;
      }
    }
    picture.push_back(digits);
  }
  return picture;
}

}  // namespace

const Picture& playGlyph() {
  // Painted on the first call and kept until the program ends, so the reference handed out stays
  // valid and later calls cost nothing. The other glyphs work the same way. The bottom row must
  // start with '.', since the bottom-left pixel picks the transparent colour.
  static const Picture picture = paint({
      ".............",
      "...g.........",
      "...#g........",
      "...##g.......",
      "...###g......",
      "...####g.....",
      "...####w.....",
      "...###w......",
      "...##w.......",
      "...#w........",
      "...w.........",
      ".............",
  });
  return picture;
}

const Picture& nextGlyph() {
  static const Picture picture = paint({
      ".................",
      "..g.......gg.....",
      "..#g......#w.....",
      "..##g.....#w.....",
      "..###g....#w.....",
      "..####g...#w.....",
      "..####w...#w.....",
      "..###w....#w.....",
      "..##w.....#w.....",
      "..#w......#w.....",
      "..w.......ww.....",
      ".................",
  });
  return picture;
}

const Picture& previousGlyph() {
  // Not a mirror image of nextGlyph(): the bar keeps black on its left and white on its right, and
  // the upper slope stays grey and the lower one white, so both arrows are lit alike.
  static const Picture picture = paint({
      "................",
      "....gg.......g..",
      "....#w......g#..",
      "....#w.....g##..",
      "....#w....g###..",
      "....#w...g####..",
      "....#w...w####..",
      "....#w....w###..",
      "....#w.....w##..",
      "....#w......w#..",
      "....ww.......w..",
      "................",
  });
  return picture;
}

const Picture& pauseGlyph() {
  static const Picture picture = paint({
      ".........",
      ".ggg.ggg.",
      ".##w.##w.",
      ".##w.##w.",
      ".##w.##w.",
      ".##w.##w.",
      ".##w.##w.",
      ".##w.##w.",
      ".##w.##w.",
      ".##w.##w.",
      ".www.www.",
      ".........",
  });
  return picture;
}

const Picture& stopGlyph() {
  static const Picture picture = paint({
      ".............",
      "..ggggggggg..",
      "..g#######w..",
      "..g#######w..",
      "..g#######w..",
      "..g#######w..",
      "..g#######w..",
      "..g#######w..",
      "..wwwwwwwww..",
      ".............",
  });
  return picture;
}

const Picture& ejectGlyph() {
  static const Picture picture = paint({
      "...............",
      ".......g.......",
      "......g#w......",
      ".....g###w.....",
      "....g#####w....",
      "...g#######w...",
      "..gwwwwwwwwww..",
      "...............",
      "..ggggggggggg..",
      "..g#########w..",
      "..g#########w..",
      "..wwwwwwwwwww..",
      "...............",
  });
  return picture;
}

const Picture& deckIcon() {
  // A silver deck: a black display with green figures, a tray slot and a row of buttons.
  static const Picture picture = [] {
    Picture rows(32, std::string(32, '.'));
    // Both ends are included and nothing is checked, so corners must stay within 0 to 31.
    auto fill = [&](int left, int top, int right, int bottom, char c) {
      for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) rows[std::size_t(y)][std::size_t(x)] = c;
      }
    };
    // Later fills paint over earlier ones, so the body comes first. The dark edges follow the
    // light ones and take the shared corners at (1, 25) and (30, 7).
    fill(1, 7, 30, 25, 's');  // body
    fill(1, 7, 30, 7, 'w');   // light top edge
    fill(1, 7, 1, 25, 'w');
    fill(1, 25, 30, 25, '#');  // dark bottom edge
    fill(30, 7, 30, 25, '#');
    fill(3, 9, 28, 9, 'g');                    // tray slot
    fill(4, 11, 27, 18, '#');                  // display
    for (int digit = 0; digit < 3; ++digit) {  // "8" figures
      // The figures start at columns 6, 11 and 16, each three wide with two columns between; the
      // last ends at 18, clear of the lamp at 23.
      int x = 6 + digit * 5;
      fill(x, 12, x + 2, 12, 'l');
      fill(x, 14, x + 2, 14, 'l');
      fill(x, 16, x + 2, 16, 'l');
      fill(x, 12, x, 16, 'l');
      fill(x + 2, 12, x + 2, 16, 'l');
    }
    fill(23, 13, 25, 15, 'r');  // power lamp
    for (int button = 0; button < 5; ++button) {
      // Columns 4, 9, 14, 19 and 24, each button four wide with a gap of one; the last ends at 27.
      int x = 4 + button * 5;
      fill(x, 20, x + 3, 22, 'g');
      fill(x, 20, x + 3, 20, 'w');
    }
    Picture digits;
    // paint() takes a fixed list, not a vector, so each row goes through alone and front() takes
    // the one row that comes back.
    for (const std::string& row : rows) digits.push_back(paint({row.c_str()}).front());
    return digits;
  }();
  return picture;
}

}  // namespace tuvo::views
