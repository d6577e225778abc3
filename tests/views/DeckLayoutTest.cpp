// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The front panel as the user sees it: every control in its place, with its colours, and the
// picture of the panel.
#include <QApplication>
#include <QIcon>
#include <QWidget>

#include "support/Screenshot.h"
#include "support/WindowsFixture.h"

namespace tuvo::testing {
namespace {

// The fixture adds nothing, so every test here begins with an empty drive unless it inserts a disc
// itself.
class DeckLayoutTest : public WindowsFixture {};

TEST_F(DeckLayoutTest, EveryControlStandsInItsPlaceWithItsColours) {
  start();
  views::DeckPanel& m = *panel;
  struct Row {
    widgets::Control& control;
    widgets::Control* parent;
    int left, top, width, height;
    widgets::TColor colour;
  };
  widgets::Control* form = &m.window;
  // From here this name hides the fixture's panel, which is why m is taken first.
  widgets::Control* panel = &m.display;
  // Positions are relative to the parent. The display stands at 56, 8, so the time figures at 123,
  // 11 are at 179, 19 in the window. The colours are those of a player that is on but has no disc.
  const Row rows[] = {
      {m.powerLamp, form, 8, 8, 41, 9, widgets::clRed},  // the power is on
      {m.transportBevel, form, -10, 94, 263, 41, widgets::clBtnFace},
      {m.stayOnTopLamp, form, 8, 36, 41, 9, widgets::clBlack},
      {m.jumpCaption, form, 88, 122, 37, 11, widgets::clBtnFace},
      {m.markCaption, form, 168, 122, 37, 11, widgets::clBtnFace},
      {m.powerButton, form, 8, 12, 41, 17, widgets::clBtnFace},
      {m.stayOnTopButton, form, 8, 40, 41, 17, widgets::clBtnFace},
      {m.endButton, form, 8, 72, 41, 14, widgets::clBtnFace},
      {m.previousButton, form, 8, 99, 37, 24, widgets::clBtnFace},
      {m.nextButton, form, 48, 99, 37, 24, widgets::clBtnFace},
      {m.stopButton, form, 168, 99, 37, 24, widgets::clBtnFace},
      {m.pauseButton, form, 128, 99, 37, 24, widgets::clBtnFace},
      {m.ejectButton, form, 208, 99, 37, 24, widgets::clBtnFace},
      {m.optionsButton, form, 262, 101, 35, 19, widgets::clBtnFace},
      {m.versionButton, form, 304, 101, 25, 18, widgets::clBtnFace},
      {m.display, form, 56, 8, 281, 83, widgets::clBlack},
      {m.playButton, form, 88, 99, 37, 24, widgets::clBtnFace},
      {m.timeFigures, panel, 123, 11, 61, 27, widgets::clBlack},
      {m.totalFigures, panel, 14, 14, 53, 10, widgets::clBlack},
      {m.modeText, panel, 32, 25, 37, 12, widgets::clBlack},
      {m.repeatTrackLamp, panel, 8, 57, 33, 9, widgets::clBlack},
      {m.repeatAllLamp, panel, 46, 57, 33, 9, widgets::clBlack},
      {m.programLamp, panel, 84, 57, 33, 9, widgets::clBlack},
      {m.timeSign, panel, 107, 12, 14, 27, widgets::clBlack},
      {m.trackFigure, panel, 77, 11, 28, 27, widgets::clBlack},
      {m.nameplateStrip, panel, 2, 68, 277, 14, widgets::clSilver},
      {m.nameplate, panel, 222, 69, 46, 12, widgets::clSilver},
      {m.newDiscLamp, panel, 166, 4, 26, 9, widgets::clBlack},  // off: no disc loaded
      {m.shuffleLamp, panel, 122, 57, 33, 9, widgets::clBlack},
      {m.trackCaption, panel, 77, 4, 28, 9, widgets::clBlack},
      {m.timeCaption, panel, 123, 4, 19, 9, widgets::clBlack},
      {m.totalCaption, panel, 16, 4, 27, 9, widgets::clBlack},
      {m.autoPlayLamp, panel, 160, 57, 33, 9, widgets::clBlack},
      {m.titleLine, panel, 8, 38, 185, 17, widgets::clGray},
      {m.titleSet2Mark, panel, 17, 29, 8, 8, widgets::clGray},
      {m.titleSet1Mark, panel, 8, 29, 8, 8, widgets::clGray},
      {m.repeatTrackSwitch, panel, 8, 71, 33, 8, widgets::clBtnFace},
      {m.repeatAllSwitch, panel, 46, 71, 33, 8, widgets::clBtnFace},
      {m.programSwitch, panel, 84, 71, 33, 8, widgets::clBtnFace},
      {m.shuffleSwitch, panel, 122, 71, 33, 8, widgets::clBtnFace},
      {m.slider, panel, 195, 58, 82, 10, widgets::clBtnFace},
      {m.autoPlaySwitch, panel, 160, 71, 33, 8, widgets::clBtnFace},
  };
  for (const Row& row : rows) {
    // The control's name goes into the failure text, since the checks below read the same for
    // every row.
    SCOPED_TRACE(row.control.name());
    EXPECT_EQ(row.control.parent(), row.parent);
    EXPECT_EQ(row.control.left(), row.left);
    EXPECT_EQ(row.control.top(), row.top);
    EXPECT_EQ(row.control.width(), row.width);
    EXPECT_EQ(row.control.height(), row.height);
    EXPECT_EQ(row.control.color(), row.colour);
  }
  for (int k = 1; k <= 20; ++k) {
    widgets::Label& button = m.trackButton(k);
    SCOPED_TRACE(button.name());
    // The buttons stand in four rows of five, 16 apart across and 12 down. Button 20 has column 4
    // and row 3, so it is at 197 + 64 = 261 and 6 + 36 = 42.
    EXPECT_EQ(button.left(), 197 + 16 * ((k - 1) % 5));
    EXPECT_EQ(button.top(), 6 + 12 * ((k - 1) / 5));
    EXPECT_EQ(button.width(), 14);
    EXPECT_EQ(button.height(), 10);
    // The tag carries the track number, so it must stay equal to the button's place in the grid.
    EXPECT_EQ(button.tag(), k);
    EXPECT_EQ(button.caption(), std::to_string(k));
    // With no disc loaded all the buttons are grey and keep their numbers.
    EXPECT_EQ(button.color(), widgets::clGray);
  }
}

TEST_F(DeckLayoutTest, TheWindowIsAFixedDeckWithCaptionAndHints) {
  start();
  views::DeckPanel& m = *panel;
  EXPECT_EQ(m.window.caption(), "Tamro's CD Player32");
  EXPECT_EQ(m.window.clientWidth(), 344);
  EXPECT_EQ(m.window.clientHeight(), 130);
  QWidget* window = m.window.widget();
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // The power button has its hint switched off, so its tooltip must be empty, unlike those of the
  // three buttons below.
  EXPECT_FALSE(m.powerButton.showHint());
  EXPECT_TRUE(m.powerButton.widget()->toolTip().isEmpty());
  for (widgets::Control* hinted : {static_cast<widgets::Control*>(&m.stayOnTopButton),
                                   static_cast<widgets::Control*>(&m.playButton),
                                   static_cast<widgets::Control*>(&m.shuffleSwitch)}) {
    EXPECT_TRUE(hinted->showHint());
    EXPECT_FALSE(hinted->widget()->toolTip().isEmpty());
  }
  EXPECT_EQ(m.slider.min(), 0);
  EXPECT_EQ(m.slider.max(), 10);
}

TEST_F(DeckLayoutTest, ThePanelLooksLikeADeck) {
  // Three tracks are enough to have button 1 current and button 20 past the end of the disc.
  insertDiscOfSeconds({185, 242, 200});
  start();
  advance(1500);
  views::DeckPanel& m = *panel;
  // These two clicks light the lamps checked below; the four modes left alone must stay dark.
  click(m.stayOnTopButton);
  click(m.autoPlaySwitch);
  QImage picture = saveScreenshot(m.window, "main-window");
  // The picture shows the whole window, so a control's middle is mapped to window coordinates
  // first.
  auto centre = [&](widgets::Control& c) {
    QPoint p = c.widget()->mapTo(m.window.widget(), c.widget()->rect().center());
    return colourAt(picture, p.x(), p.y());
  };
  // The lamps show as strips above their buttons.
  EXPECT_EQ(colourAt(picture, 28, 10), widgets::clRed);
  // This lamp covers rows 36 to 44, but its button begins at row 40, so only rows 36 to 39 show.
  // centre() would land on row 40, in the button, and so a fixed point in the strip is used.
  EXPECT_EQ(colourAt(picture, 28, 38), widgets::clYellow);
  EXPECT_EQ(centre(m.autoPlayLamp), widgets::clLime);
  for (widgets::Label* off :
       {&m.repeatTrackLamp, &m.repeatAllLamp, &m.programLamp, &m.shuffleLamp}) {
    // The lamp's place is relative to the display, so both offsets are added. For the repeat-track
    // lamp this gives 56 + 8 + 1 = 65 and 8 + 57 + 1 = 66, one pixel in from its corner.
    EXPECT_EQ(
        colourAt(picture, m.display.left() + off->left() + 1, m.display.top() + off->top() + 1),
        widgets::clBlack);
  }
  EXPECT_EQ(centre(m.trackButton(1)), widgets::clRed);
  EXPECT_EQ(centre(m.trackButton(20)), widgets::clGray);
  // Inside the display, 10, 40 falls on the title line, which covers 8 to 192 across and 38 to 54
  // down.
  EXPECT_EQ(colourAt(picture, m.display.left() + 10, m.display.top() + 40), widgets::clGray);
  // 200, 75 is a bare spot of the nameplate strip, between the auto play switch, which ends before
  // 193, and the nameplate, which begins at 222.
  EXPECT_EQ(colourAt(picture, m.display.left() + 200, m.display.top() + 75), widgets::clSilver);
}

TEST_F(DeckLayoutTest, TheGlyphsHaveTheirSizesAndGreyWhileDisabled) {
  start();
  views::DeckPanel& m = *panel;
  const struct {
    widgets::BitmapButton& button;
    int width, height;
  } glyphs[] = {{m.previousButton, 16, 12}, {m.nextButton, 17, 12}, {m.playButton, 13, 12},
                {m.pauseButton, 9, 12},     {m.stopButton, 13, 10}, {m.ejectButton, 15, 13}};
  for (const auto& g : glyphs) {
    SCOPED_TRACE(g.button.name());
    EXPECT_EQ(g.button.glyphWidth(), g.width);
    EXPECT_EQ(g.button.glyphHeight(), g.height);
    // The addresses are compared, so the expected value is true for the eject button alone.
    EXPECT_EQ(g.button.enabled(), &g.button == &m.ejectButton);  // no disc: only eject works
  }
  // The play symbol is black while enabled and grey while disabled.
  auto darkest = [&](widgets::Control& c) {
    // A new picture is taken on each call, so the same control can be measured before and after it
    // is enabled.
    QImage picture = saveScreenshot(m.window, "glyphs");
    QPoint origin = c.widget()->mapTo(m.window.widget(), QPoint(0, 0));
    int darkest = 255;
    for (int y = 0; y < c.height(); ++y) {
      for (int x = 0; x < c.width(); ++x) {
        // The scan covers the button's whole rectangle, frame included, and keeps the lowest grey
        // value, where 0 is black and 255 white.
        darkest = std::min(darkest, qGray(picture.pixel(origin.x() + x, origin.y() + y)));
      }
    }
    return darkest;
  };
  EXPECT_GT(darkest(m.playButton), 64);
  // The button is enabled directly, without a disc, because only its drawing is tested here.
  m.playButton.setEnabled(true);
  EXPECT_LT(darkest(m.playButton), 16);
  QIcon icon = m.window.widget()->windowIcon();
  EXPECT_FALSE(icon.isNull()) << icon.availableSizes().size();
  // QIcon does not scale a picture up, so getting the full 32 by 32 shows that the icon holds one
  // at least that large.
  EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
}

TEST_F(DeckLayoutTest, TheHiddenControlsNeverAppear) {
  start();
  for (QWidget* child : panel->window.widget()->findChildren<QWidget*>()) {
    // isVisible() is also false for a child of a hidden parent, so whole hidden groups are passed
    // over.
    if (!child->isVisible()) continue;
    QRect area(child->mapTo(panel->window.widget(), QPoint(0, 0)), child->size());
    // The area is the 344-wide client area, widened for the transport bevel, which starts at -10
    // and ends at 94 + 41 = 135. A visible control placed beyond it fails here.
    EXPECT_TRUE(QRect(-10, 0, 354, 135).contains(area)) << child->objectName().toStdString();
  }
}

}  // namespace
}  // namespace tuvo::testing
