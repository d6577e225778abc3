// The front panel as the user sees it: every control in its place, with its colours, and the
// picture of the panel.
#include <QApplication>
#include <QIcon>
#include <QWidget>

#include "support/PlayerFixture.h"
#include "support/Screenshot.h"

namespace tuvo::testing {
namespace {

// Starts the real main window and compares it with fixed expectations in two ways: by asking the
// controls for their geometry, colours and states, and by reading pixels from a saved picture of
// the window. The tests share nothing but the fixture, and each calls start itself. All but the
// deck picture run without a disc, which is why lamps are off and the drive buttons other than
// eject are disabled. Positions are relative to a control's parent, so pixel checks first add the
// panel's offset or map through the widgets.
class MainLayoutTest : public PlayerFixture {};

TEST_F(MainLayoutTest, EveryControlStandsInItsPlaceWithItsColours) {
  start();
  TfrmMain& m = *main;
  // Holds references and pointers to the live controls, so the table is valid only while main
  // exists.
  struct Row {
    widgets::Control& control;
    widgets::Control* parent;
    int left, top, width, height;
    widgets::TColor colour;
  };
  widgets::Control* form = &m.frmMain;
  widgets::Control* panel = &m.Panel1;
  // Left and top count from the parent named in the row: lblRep at 8, 57 in Panel1, which itself
  // stands at 56, 8, is at 64, 65 in the window. Some boxes reach past the window on purpose, such
  // as Bevel2, which starts at -10 and ends at 94 + 41 = 135.
  const Row rows[] = {
      {m.ShpPow, form, 8, 8, 41, 9, widgets::clRed},  // the power is on
      {m.Bevel2, form, -10, 94, 263, 41, widgets::clBtnFace},
      {m.shpTop, form, 8, 36, 41, 9, widgets::clBlack},
      {m.Label4, form, 88, 122, 37, 11, widgets::clBtnFace},
      {m.Label5, form, 168, 122, 37, 11, widgets::clBtnFace},
      {m.btnPow, form, 8, 12, 41, 17, widgets::clBtnFace},
      {m.btnTop, form, 8, 40, 41, 17, widgets::clBtnFace},
      {m.btnEnd, form, 8, 72, 41, 14, widgets::clBtnFace},
      {m.bbnPrev, form, 8, 99, 37, 24, widgets::clBtnFace},
      {m.bbnNext, form, 48, 99, 37, 24, widgets::clBtnFace},
      {m.bbnStop, form, 168, 99, 37, 24, widgets::clBtnFace},
      {m.bbnPau, form, 128, 99, 37, 24, widgets::clBtnFace},
      {m.bbnEjt, form, 208, 99, 37, 24, widgets::clBtnFace},
      {m.BtnOpt, form, 262, 101, 35, 19, widgets::clBtnFace},
      {m.btnVer, form, 304, 101, 25, 18, widgets::clBtnFace},
      {m.Panel1, form, 56, 8, 281, 83, widgets::clBlack},
      {m.bbnPlay, form, 88, 99, 37, 24, widgets::clBtnFace},
      {m.lblMain2, panel, 123, 11, 61, 27, widgets::clBlack},
      {m.lblTotal, panel, 14, 14, 53, 10, widgets::clBlack},
      {m.lblMode, panel, 32, 25, 37, 12, widgets::clBlack},
      {m.lblRep, panel, 8, 57, 33, 9, widgets::clBlack},
      {m.lblErs, panel, 46, 57, 33, 9, widgets::clBlack},
      {m.lblProg, panel, 84, 57, 33, 9, widgets::clBlack},
      {m.lblMain1, panel, 107, 12, 14, 27, widgets::clBlack},
      {m.lblEx, panel, 77, 11, 28, 27, widgets::clBlack},
      {m.Shape1, panel, 2, 68, 277, 14, widgets::clSilver},
      {m.Label11, panel, 222, 69, 46, 12, widgets::clSilver},
      {m.lblNew, panel, 166, 4, 26, 9, widgets::clBlack},  // off: no disc loaded
      {m.lblSfl, panel, 122, 57, 33, 9, widgets::clBlack},
      {m.Label1, panel, 77, 4, 28, 9, widgets::clBlack},
      {m.Label2, panel, 123, 4, 19, 9, widgets::clBlack},
      {m.Label3, panel, 16, 4, 27, 9, widgets::clBlack},
      {m.lblAut, panel, 160, 57, 33, 9, widgets::clBlack},
      {m.lblMain3, panel, 8, 38, 185, 17, widgets::clGray},
      {m.lblTm_2, panel, 17, 29, 8, 8, widgets::clGray},
      {m.lblTm_1, panel, 8, 29, 8, 8, widgets::clGray},
      {m.btnRep, panel, 8, 71, 33, 8, widgets::clBtnFace},
      {m.btnErs, panel, 46, 71, 33, 8, widgets::clBtnFace},
      {m.btnProg, panel, 84, 71, 33, 8, widgets::clBtnFace},
      {m.btnSfl, panel, 122, 71, 33, 8, widgets::clBtnFace},
      {m.TrackBar1, panel, 195, 58, 82, 10, widgets::clBtnFace},
      {m.btnAut, panel, 160, 71, 33, 8, widgets::clBtnFace},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control.name());
    EXPECT_EQ(row.control.parent(), row.parent);
    EXPECT_EQ(row.control.left(), row.left);
    EXPECT_EQ(row.control.top(), row.top);
    EXPECT_EQ(row.control.width(), row.width);
    EXPECT_EQ(row.control.height(), row.height);
    EXPECT_EQ(row.control.color(), row.colour);
  }
  // The twenty track buttons stand in four rows of five, 16 apart across and 12 down. Button 7 has
  // k - 1 = 6, so it is in column 1 of row 1, at left 197 + 16 = 213 and top 6 + 12 = 18. With no
  // disc they are all gray.
  for (int k = 1; k <= 20; ++k) {
    widgets::Label& button = *m.FindTrackButton("lblT_No" + TwoDigits(k));
    SCOPED_TRACE(button.name());
    EXPECT_EQ(button.left(), 197 + 16 * ((k - 1) % 5));
    EXPECT_EQ(button.top(), 6 + 12 * ((k - 1) / 5));
    EXPECT_EQ(button.width(), 14);
    EXPECT_EQ(button.height(), 10);
    EXPECT_EQ(button.tag(), k);
    EXPECT_EQ(button.caption(), std::to_string(k));
    EXPECT_EQ(button.color(), widgets::clGray);
  }
}

TEST_F(MainLayoutTest, TheWindowIsAFixedDeckWithCaptionAndHints) {
  start();
  TfrmMain& m = *main;
  EXPECT_EQ(m.frmMain.caption(), "Tamro's CD Player32");
  EXPECT_EQ(m.frmMain.clientWidth(), 344);
  EXPECT_EQ(m.frmMain.clientHeight(), 130);
  QWidget* window = m.frmMain.widget();
  // Equal smallest and largest sizes leave the user no way to resize the window.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(m.btnPow.showHint());
  EXPECT_TRUE(m.btnPow.widget()->toolTip().isEmpty());
  // The casts give the list one element type; the controls are of different classes, and the
  // compiler could not deduce a common one.
  for (widgets::Control* hinted :
       {static_cast<widgets::Control*>(&m.btnTop), static_cast<widgets::Control*>(&m.bbnPlay),
        static_cast<widgets::Control*>(&m.btnSfl)}) {
    EXPECT_TRUE(hinted->showHint());
    EXPECT_FALSE(hinted->widget()->toolTip().isEmpty());
  }
  EXPECT_EQ(m.TrackBar1.min(), 0);
  EXPECT_EQ(m.TrackBar1.max(), 10);
}

TEST_F(MainLayoutTest, ThePanelLooksLikeADeck) {
  insertDiscOfSeconds({185, 242, 200});
  start();
  advance(1500);
  TfrmMain& m = *main;
  m.btnTopClick();
  m.btnAutClick();
  QImage picture = saveScreenshot(m.frmMain, "main-window");
  // Maps the middle of a control into window coordinates, which are those of the picture, whatever
  // parent the control has.
  auto centre = [&](widgets::Control& c) {
    QPoint p = c.widget()->mapTo(m.frmMain.widget(), c.widget()->rect().center());
    return colourAt(picture, p.x(), p.y());
  };
  // The lamps show as strips above their buttons.
  EXPECT_EQ(colourAt(picture, 28, 10), widgets::clRed);
  // shpTop covers rows 36 to 44, but btnTop starts at row 40 and hides the rest, so row 38 is
  // inside the strip that shows. Column 28 is the middle of both.
  EXPECT_EQ(colourAt(picture, 28, 38), widgets::clYellow);
  EXPECT_EQ(centre(m.lblAut), widgets::clLime);
  for (widgets::Label* off : {&m.lblRep, &m.lblErs, &m.lblProg, &m.lblSfl}) {
    // Reads one pixel in from the corner and not the centre, where the white caption could be hit.
    // For lblRep that is 56 + 8 + 1 = 65 across and 8 + 57 + 1 = 66 down.
    EXPECT_EQ(colourAt(picture, m.Panel1.left() + off->left() + 1, m.Panel1.top() + off->top() + 1),
              widgets::clBlack);
  }
  EXPECT_EQ(centre(*m.lblT_No[1]), widgets::clRed);
  // The disc has three tracks, so button 20 has none and stays gray.
  EXPECT_EQ(centre(*m.lblT_No[20]), widgets::clGray);
  EXPECT_EQ(colourAt(picture, m.Panel1.left() + 10, m.Panel1.top() + 40), widgets::clGray);
  // This point is in Shape1, to the right of btnAut, which ends before 193, and to the left of
  // Label11, which starts at 222, so the bare strip is read.
  EXPECT_EQ(colourAt(picture, m.Panel1.left() + 200, m.Panel1.top() + 75), widgets::clSilver);
}

TEST_F(MainLayoutTest, TheGlyphsHaveTheirSizesAndGreyWhileDisabled) {
  start();
  TfrmMain& m = *main;
  const struct {
    widgets::BitmapButton& button;
    int width, height;
  } glyphs[] = {{m.bbnPrev, 16, 12}, {m.bbnNext, 17, 12}, {m.bbnPlay, 13, 12},
                {m.bbnPau, 9, 12},   {m.bbnStop, 13, 10}, {m.bbnEjt, 15, 13}};
  for (const auto& g : glyphs) {
    SCOPED_TRACE(g.button.name());
    EXPECT_EQ(g.button.glyphWidth(), g.width);
    EXPECT_EQ(g.button.glyphHeight(), g.height);
    // Comparing addresses picks out the eject button, the one that must be enabled here.
    EXPECT_EQ(g.button.enabled(), &g.button == &m.bbnEjt);  // no disc: only eject works
  }
  // The play symbol is black while enabled and grey while disabled.
  auto darkest = [&](widgets::Control& c) {
    // Takes a new picture on each call, so the second call sees the button after it has been
    // enabled.
    QImage picture = saveScreenshot(m.frmMain, "glyphs");
    QPoint origin = c.widget()->mapTo(m.frmMain.widget(), QPoint(0, 0));
    // Starts at white, the highest gray value, so that any darker pixel lowers it.
    int darkest = 255;
    for (int y = 0; y < c.height(); ++y) {
      for (int x = 0; x < c.width(); ++x) {
        darkest = std::min(darkest, qGray(picture.pixel(origin.x() + x, origin.y() + y)));
      }
    }
    return darkest;
  };
  EXPECT_GT(darkest(m.bbnPlay), 64);
  // Enabled directly, so the change of glyph is tested without a disc. The limits 64 and 16 lie
  // well apart, so a glyph drawn alike in both states fails one of the two checks.
  m.bbnPlay.setEnabled(true);
  EXPECT_LT(darkest(m.bbnPlay), 16);
  QIcon icon = m.frmMain.widget()->windowIcon();
  EXPECT_FALSE(icon.isNull()) << icon.availableSizes().size();
  // QIcon gives back a smaller pixmap when it has no image that large, so the exact size shows
  // that the icon holds one of at least 32 by 32.
  EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
}

TEST_F(MainLayoutTest, TheHiddenControlsNeverAppear) {
  start();
  for (QWidget* child : main->frmMain.widget()->findChildren<QWidget*>()) {
    // Hidden widgets may stand anywhere; a control that should be hidden but shows outside the
    // allowed area fails below.
    if (!child->isVisible()) continue;
    QRect area(child->mapTo(main->frmMain.widget(), QPoint(0, 0)), child->size());
    // The area is the 344 wide window widened to take in Bevel2, the control that reaches furthest
    // out: from -10 on the left, and down to 135, although the window is 130 high.
    EXPECT_TRUE(QRect(-10, 0, 354, 135).contains(area)) << child->objectName().toStdString();
  }
}

}  // namespace
}  // namespace tuvo::testing
