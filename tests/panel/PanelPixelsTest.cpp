// The panel and the dialog pixel by pixel where the substitute face and Qt's defaults would
// differ from the original: words within their boxes, figures closed at the bottom, crisp small
// texts in full colour, embossed disabled glyphs, no stray focus, the classic selection colour.
#include <QApplication>
#include <QFontMetrics>
#include <QTest>
#include <QWidget>
#include <set>

#include "support/PlayerFixture.h"
#include "support/Screenshot.h"

namespace tuvo::testing {
namespace {

class PanelPixelsTest : public PlayerFixture {
 protected:
  // The colours inside a control's box in a picture of its window.
  std::set<widgets::TColor> coloursIn(const QImage& picture, widgets::Control& window, widgets::Control& c,
                                 int fromRow = 0, int toRow = -1) {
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

TEST_F(PanelPixelsTest, CaptionsFitTheirBoxes) {
  start();
  widgets::Label* labels[] = {&main->Label1, &main->Label2, &main->Label3, &sub->Label1, &sub->Label2};
  for (widgets::Label* label : labels) {
    SCOPED_TRACE(label->caption());
    QFontMetrics metrics(label->widget()->font());
    QRect ink = metrics.boundingRect(QString::fromStdString(label->caption()));
    EXPECT_LE(ink.right(), label->width() - 1);
  }
}

TEST_F(PanelPixelsTest, SmallTextsAreCrispInTheirFullColourAndFiguresAreClosedBelow) {
  insertDiscOfSeconds({185, 242, 200});
  start();
  advance(1500);
  QImage picture = saveScreenshot(main->frmMain, "panel-small-texts");
  const struct {
    widgets::Label& label;
    widgets::TColor ink;
  } cases[] = {{main->Label1, widgets::clSilver}, {main->Label2, widgets::clSilver},
               {main->Label3, widgets::clSilver}, {main->lblTotal, widgets::clWhite},
               {main->lblRep, widgets::clWhite},  {*main->lblT_No[1], widgets::clWhite},
               {main->lblNew, widgets::clBlack}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label.name());
    std::set<widgets::TColor> colours = coloursIn(picture, main->frmMain, c.label);
    // Only the box's colour and the text's: no shades between them.
    EXPECT_EQ(colours, (std::set<widgets::TColor>{widgets::resolveColor(c.label.color()), c.ink}));
  }
  // The total's figures ("03-10:27") reach their box's last row.
  std::set<widgets::TColor> lastRow =
      coloursIn(picture, main->frmMain, main->lblTotal, main->lblTotal.height() - 1);
  EXPECT_TRUE(lastRow.count(widgets::clWhite));
  // The mode's "Ready" keeps the tail of its y in the box: ink on the last row but not beyond.
  lastRow = coloursIn(picture, main->frmMain, main->lblMode, main->lblMode.height() - 1);
  EXPECT_GT(lastRow.size(), 1u);
}

TEST_F(PanelPixelsTest, DisabledGlyphsAreEmbossed) {
  start();  // no disc: previous, next, pause and stop are off
  QImage picture = saveScreenshot(main->frmMain, "panel-disabled-glyphs");
  for (widgets::BitmapButton* button : {&main->bbnPrev, &main->bbnNext, &main->bbnPau, &main->bbnStop}) {
    SCOPED_TRACE(button->name());
    ASSERT_FALSE(button->enabled());
    // Inside the button's face (its frame left out): the face, the shadow-coloured glyph and
    // its white copy, nothing darker.
    QPoint origin = button->widget()->mapTo(main->frmMain.widget(), QPoint(0, 0));
    std::set<widgets::TColor> colours;
    for (int y = 3; y < button->height() - 3; ++y) {
      for (int x = 3; x < button->width() - 3; ++x) {
        colours.insert(colourAt(picture, origin.x() + x, origin.y() + y));
      }
    }
    EXPECT_EQ(colours, (std::set<widgets::TColor>{widgets::resolveColor(widgets::clBtnFace),
                                             widgets::resolveColor(widgets::clBtnShadow), widgets::clWhite}));
  }
}

TEST_F(PanelPixelsTest, SwitchingThePowerOnLeavesNoControlWithTheFocus) {
  insertDiscOfSeconds({185, 242, 200});
  start();
  QApplication::setActiveWindow(main->frmMain.widget());
  click(main->btnPow);  // off: the pressed button has the focus
  ASSERT_EQ(QApplication::focusWidget(), main->btnPow.widget());
  click(main->btnPow);  // on: the button is off while the disc loads, and hands the focus on
  advance(3000);
  QWidget* focused = QApplication::focusWidget();
  EXPECT_TRUE(focused == nullptr || focused == main->frmMain.widget())
      << focused->objectName().toStdString();
  // Space goes to no button: always-on-top stays off.
  QTest::keyClick(main->frmMain.widget(), Qt::Key_Space);
  EXPECT_EQ(main->shpTop.brushColor(), widgets::clBlack);
}

TEST_F(PanelPixelsTest, TheDialogSelectsInNavyWithWhiteText) {
  insertDiscOfSeconds({185, 242, 200});
  start();
  advance(1500);
  click(main->BtnOpt);
  clickLine(sub->lstMain2, 1);
  QImage picture = saveScreenshot(sub->frmSub, "options-selection");
  std::set<widgets::TColor> colours = coloursIn(picture, sub->frmSub, sub->lstMain2, 12 + 2, 12 + 10);
  EXPECT_TRUE(colours.count(widgets::clNavy));
  EXPECT_TRUE(colours.count(widgets::clWhite));
}

}  // namespace
}  // namespace tuvo::testing
