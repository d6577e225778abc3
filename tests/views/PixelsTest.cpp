// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The panel and the dialog pixel by pixel where the substitute face and Qt's defaults would
// differ from the original: words within their boxes, figures closed at the bottom, crisp small
// texts in full colour, embossed disabled glyphs, no stray focus, the classic selection colour.
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <set>

#include "support/Screenshot.h"
#include "support/WindowsFixture.h"

namespace tuvo::testing {
namespace {

class PixelsTest : public WindowsFixture {
 protected:
  // The colours inside a control's box in a picture of its window.
  std::set<widgets::TColor> coloursIn(const QImage& picture, widgets::Control& window,
                                      widgets::Control& c, int fromRow = 0, int toRow = -1) {
    QPoint origin = c.widget()->mapTo(window.widget(), QPoint(0, 0));
    if (toRow < 0) toRow = c.height() - 1;
    // A box may reach beyond the window's edge, as JUMP and MARK do at the bottom.
    toRow = std::min(toRow, window.height() - 1 - origin.y());
    std::set<widgets::TColor> colours;
    for (int y = fromRow; y <= toRow; ++y) {
      for (int x = 0; x < c.width(); ++x) {
        colours.insert(colourAt(picture, origin.x() + x, origin.y() + y));
      }
    }
    return colours;
  }
};

TEST_F(PixelsTest, CaptionsFitTheirBoxes) {
  start();
  widgets::Label* labels[] = {&panel->trackCaption, &panel->timeCaption, &panel->totalCaption,
                              &options->titleCaption, &options->artistCaption};
  for (widgets::Label* label : labels) {
    SCOPED_TRACE(label->caption());
    QFontMetrics metrics(label->widget()->font());
    QRect ink = metrics.boundingRect(QString::fromStdString(label->caption()));
    EXPECT_LE(ink.right(), label->width() - 1);
  }
}

TEST_F(PixelsTest, SmallTextsAreCrispInTheirFullColourAndFiguresAreClosedBelow) {
  insertDiscOfSeconds({185, 242, 200});
  start();
  advance(1500);
  QImage picture = saveScreenshot(panel->window, "panel-small-texts");
  const struct {
    widgets::Label& label;
    widgets::TColor ink;
  } cases[] = {
      {panel->trackCaption, widgets::clSilver},   {panel->timeCaption, widgets::clSilver},
      {panel->totalCaption, widgets::clSilver},   {panel->totalFigures, widgets::clWhite},
      {panel->repeatTrackLamp, widgets::clWhite}, {panel->trackButton(1), widgets::clWhite},
      {panel->newDiscLamp, widgets::clBlack}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label.name());
    std::set<widgets::TColor> colours = coloursIn(picture, panel->window, c.label);
    // Only the box's colour and the text's: no shades between them.
    EXPECT_EQ(colours, (std::set<widgets::TColor>{widgets::resolveColor(c.label.color()), c.ink}));
  }
  // The total's figures ("03-10:27") reach their box's last row.
  std::set<widgets::TColor> lastRow =
      coloursIn(picture, panel->window, panel->totalFigures, panel->totalFigures.height() - 1);
  EXPECT_TRUE(lastRow.count(widgets::clWhite));
  // The mode's "Ready" keeps the tail of its y in the box: ink on the last row but not beyond.
  lastRow = coloursIn(picture, panel->window, panel->modeText, panel->modeText.height() - 1);
  EXPECT_GT(lastRow.size(), 1u);
}

TEST_F(PixelsTest, DisabledGlyphsAreEmbossed) {
  start();  // no disc: previous, next, pause and stop are off
  QImage picture = saveScreenshot(panel->window, "panel-disabled-glyphs");
  for (widgets::BitmapButton* button :
       {&panel->previousButton, &panel->nextButton, &panel->pauseButton, &panel->stopButton}) {
    SCOPED_TRACE(button->name());
    ASSERT_FALSE(button->enabled());
    // Inside the button's face (its sector left out): the face, the shadow-coloured glyph and
    // its white copy, nothing darker.
    QPoint origin = button->widget()->mapTo(panel->window.widget(), QPoint(0, 0));
    std::set<widgets::TColor> colours;
    for (int y = 3; y < button->height() - 3; ++y) {
      for (int x = 3; x < button->width() - 3; ++x) {
        colours.insert(colourAt(picture, origin.x() + x, origin.y() + y));
      }
    }
    EXPECT_EQ(colours, (std::set<widgets::TColor>{widgets::resolveColor(widgets::clBtnFace),
                                                  widgets::resolveColor(widgets::clBtnShadow),
                                                  widgets::clWhite}));
  }
}

TEST_F(PixelsTest, TheDialogSelectsInNavyWithWhiteText) {
  insertDiscOfSeconds({185, 242, 200});
  start();
  advance(1500);
  click(panel->optionsButton);
  clickLine(options->trackList, 1);
  QImage picture = saveScreenshot(options->window, "options-selection");
  std::set<widgets::TColor> colours =
      coloursIn(picture, options->window, options->trackList, 12 + 2, 12 + 10);
  EXPECT_TRUE(colours.count(widgets::clNavy));
  EXPECT_TRUE(colours.count(widgets::clWhite));
}

}  // namespace
}  // namespace tuvo::testing
