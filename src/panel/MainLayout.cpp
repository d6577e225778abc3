// The main window's controls: places, sizes, colours, fonts, captions, hints and tab order,
// laid out at 96 dots per inch.
#include <cstdio>

#include "app/Main.h"
#include "panel/Glyphs.h"
#include "platform/text/Cp932.h"

using namespace tuvo::ui;

namespace {

// Lays out the main window in fixed pixels. Small helpers each hold what one kind of control has
// in common, such as size, row and font, so CreateControls passes little more than a left edge and
// texts. It also makes the twenty track labels, which have to exist before BindEvents uses them.
// Controls that belong together are matched by their coordinates alone, so moving one means moving
// its partners.
Font font(int height, TColor color = clWindowText, bool bold = false, bool italic = false) {
  return Font{{}, height, color, bold, italic, 100, true};
}

// The panel's small texts were drawn without smoothing, in their full colour.
Font crisp(Font look) {
  look.smooth = false;
  return look;
}

// The captions over the figures: the substitute face sets "TRACK", "TIME" and "TOTAL" wider
// than their boxes; narrowed to 90% each fits.
Font captionOverFigures() {
  Font look = crisp(font(9, clSilver));
  look.stretch = 90;
  return look;
}

// The large figures: the substitute face draws its digits wider than the panel's face did, so
// they are narrowed to fit the boxes laid out for it.
Font figures() {
  Font look = font(27, clLime);
  look.stretch = 80;
  return look;
}

void place(Control& control, int left, int top, int width, int height) {
  control.setBounds(left, top, width, height);
}

// The look is taken by value and moved on, so callers can pass a temporary font or a changed copy.
void label(Label& target, int left, int top, int width, int height, TColor background, Font look,
           const std::string& caption, Alignment alignment = Alignment::Left) {
  place(target, left, top, width, height);
  target.setColor(background);
  target.setFont(std::move(look));
  target.setCaption(caption);
  target.setAlignment(alignment);
}

// Both lamps are 41 wide like the buttons below them: ShpPow ends at 8 + 9 = 17, where btnPow,
// starting at 12, overlaps it.
void lamp(Shape& shape, int left, int top) {
  place(shape, left, top, 41, 9);
  shape.setBrushColor(clBlack);
  shape.setPen(clGray, 2);
}

// The hint text is set even when hintShown is false, as for btnPow.
void button(Button& target, int left, int top, int width, int height, const std::string& caption,
            const std::string& hint, bool hintShown, Font look = font(12)) {
  place(target, left, top, width, height);
  target.setFont(std::move(look));
  target.setCaption(caption);
  target.setHint(hint, hintShown);
}

// One row of equal buttons, 37 wide and set 40 apart, which leaves gaps of 3. They all start
// disabled, so other code has to enable them before they can be used.
void transport(BitmapButton& target, int left, const panel::Picture& glyph,
               const std::string& hint) {
  place(target, left, 99, 37, 24);
  target.setGlyph(glyph);
  target.setHint(hint, true);
  target.setEnabled(false);
}

// Five indicators share this row at lefts 8, 46, 84, 122 and 160: 33 wide with gaps of 5.
void modeIndicator(Label& indicator, int left, const char* caption) {
  label(indicator, left, 57, 33, 9, clBlack, crisp(font(9, clWhite)), caption, Alignment::Center);
}

// Takes the left edge and width of its indicator, as btnRep and lblRep both start at 8; change the
// two together.
void modeSwitch(Button& target, int left, const std::string& hint) {
  place(target, left, 71, 33, 8);
  target.setHint(hint, true);
}

}  // namespace

void TfrmMain::CreateControls() {
  frmMain.setCaption("Tamro's CD Player32");
  frmMain.setFixedClientSize(344, 130);
  frmMain.moveTo(193, 406);
  frmMain.setColor(clBtnFace);
  frmMain.setFont(font(12));
  frmMain.setIcon(panel::DeckIcon());

  lamp(ShpPow, 8, 8);
  // Begins left of the window and ends at 94 + 41 = 135, below its height of 130, so only the top
  // and right edges show, framing the transport buttons.
  place(Bevel2, -10, 94, 263, 41);
  lamp(shpTop, 8, 36);
  // Same left and width as bbnPlay, whose hint names the jump; "MARK" stands under bbnStop in the
  // same way.
  label(Label4, 88, 122, 37, 11, clBtnFace, crisp(font(9, clGray)), "JUMP", Alignment::Center);
  label(Label5, 168, 122, 37, 11, clBtnFace, crisp(font(9, clGray)), "MARK", Alignment::Center);
  button(btnPow, 8, 12, 41, 17, "&Pow", SJIS("ﾃﾞﾊﾞｲｽを開閉"), false);
  button(btnTop, 8, 40, 41, 17, "&Top", SJIS("手前に表示する"), true);
  button(btnEnd, 8, 72, 41, 14, "&End", SJIS("閉じる"), true, font(12, clRed));
  transport(bbnPrev, 8, panel::PrevGlyph(), SJIS("前のﾄﾗｯｸ"));
  transport(bbnNext, 48, panel::NextGlyph(), SJIS("次のﾄﾗｯｸ"));
  transport(bbnStop, 168, panel::StopGlyph(), SJIS("停止 / ﾄﾗｯｸﾏｰｸ"));
  transport(bbnPau, 128, panel::PauseGlyph(), SJIS("一時停止"));
  transport(bbnEjt, 208, panel::EjectGlyph(), SJIS("取り出し"));
  button(BtnOpt, 262, 101, 35, 19, "&OPT", SJIS("ｵﾌﾟｼｮﾝ"), true);
  // Starts disabled like the transport buttons.
  BtnOpt.setEnabled(false);
  button(btnVer, 304, 101, 25, 18, "&?", SJIS("ﾊﾞｰｼﾞｮﾝ表示"), true);
  place(Panel1, 56, 8, 281, 83);
  Panel1.setColor(clBlack);
  Panel1.setBevels(BevelStyle::Lowered, BevelStyle::Lowered);
  Panel1.setCaption("Panel1");
  transport(bbnPlay, 88, panel::PlayGlyph(), SJIS("再生 / ﾏｰｸｼﾞｬﾝﾌﾟ"));

  // The display on Panel1: black unless stated.
  label(lblMain2, 123, 11, 61, 27, clBlack, figures(), "00:000");
  // A copy of the small font narrowed to 90%, so that the eight characters of "00-00:00" fit 53
  // pixels.
  Font total = crisp(font(12, clWhite));
  total.stretch = 90;
  label(lblTotal, 14, 14, 53, 10, clBlack, total, "00-00:00", Alignment::Right);
  label(lblMode, 32, 25, 37, 12, clBlack, font(12, clRed, true), "Ready", Alignment::Right);
  modeIndicator(lblRep, 8, "REP_1");
  modeIndicator(lblErs, 46, "REP_A");
  modeIndicator(lblProg, 84, "PROG");
  // The dash stands between lblEx, which ends at 77 + 28 = 105, and lblMain2, which starts at 123,
  // so the three read as one line of figures.
  label(lblMain1, 107, 12, 14, 27, clBlack, figures(), "-");
  lblMain1.setTransparent(true);
  // Index 0 stays unused, so that lblT_No[k] is the label showing k.
  for (int k = 1; k <= 20; ++k) {
    char name[16];
    // Two digits with a leading zero, "lblT_No01" to "lblT_No20": nine characters and the end
    // mark, well within 16.
    std::snprintf(name, sizeof name, "lblT_No%.2d", k);
    lblT_No[std::size_t(k)] = std::make_unique<Label>(&Panel1, name);
    Label& trackButton = *lblT_No[std::size_t(k)];
    // Four rows of five: k = 7 gives column 1 and row 1, so left 197 + 16 = 213 and top 6 + 12 =
    // 18.
    int column = (k - 1) % 5, row = (k - 1) / 5;
    TColor text = (k == 1 || k == 9) ? clBlack : clWindowText;
    label(trackButton, 197 + 16 * column, 6 + 12 * row, 14, 10, clGray, crisp(font(11, text)),
          std::to_string(k), Alignment::Right);
    // BindEvents hands over only the label, so the label carries its own number.
    trackButton.setTag(k);
  }
  label(lblEx, 77, 11, 28, 27, clBlack, figures(), "00");
  lblEx.setTransparent(true);
  place(Shape1, 2, 68, 277, 14);
  // Brush and pen have the same colour, which makes a plain strip without an outline; Label11 uses
  // that colour as its background to blend in.
  Shape1.setBrushColor(clSilver);
  Shape1.setPen(clSilver, 1);
  label(Label11, 222, 69, 46, 12, clSilver, font(12, clGray, true, true), "Tuvo32");
  // Black text on grey: SaveAllTitles turns the background black too, which makes the word vanish
  // once titles are stored in the first set.
  label(lblNew, 166, 4, 26, 9, clGray, crisp(font(9, clBlack, false, true)), "New!",
        Alignment::Center);
  modeIndicator(lblSfl, 122, "SHUFL");
  label(Label1, 77, 4, 28, 9, clBlack, captionOverFigures(), "TRACK");
  label(Label2, 123, 4, 19, 9, clBlack, captionOverFigures(), "TIME");
  label(Label3, 16, 4, 27, 9, clBlack, captionOverFigures(), "TOTAL");
  modeIndicator(lblAut, 160, "AUTO");
  // Empty until a title is set; the dialog's title editor writes here as well.
  label(lblMain3, 8, 38, 185, 17, clGray, font(17, clLime, true), "", Alignment::Center);
  label(lblTm_2, 17, 29, 8, 8, clGray, crisp(font(8)), "2", Alignment::Center);
  label(lblTm_1, 8, 29, 8, 8, clGray, crisp(font(8)), "1", Alignment::Center);
  modeSwitch(btnRep, 8, SJIS("現在のﾄﾗｯｸを繰り返す"));
  modeSwitch(btnErs, 46, SJIS("全ﾄﾗｯｸ繰り返す"));
  modeSwitch(btnProg, 84, SJIS("ﾌﾟﾛｸﾞﾗﾑ演奏"));
  modeSwitch(btnSfl, 122, SJIS("ランダム演奏"));
  place(TrackBar1, 195, 58, 82, 10);
  // The range comes before the position, so that 0 is set within the new limits.
  TrackBar1.setRange(0, 10);
  TrackBar1.setPosition(0);
  modeSwitch(btnAut, 160, SJIS("自動演奏"));

  // Given as a list because the order of creation differs from that on screen: bbnPlay is placed
  // after the other transport buttons but stands third in their row.
  setTabOrder({&btnPow, &btnTop, &btnEnd, &btnRep, &btnErs, &btnProg, &btnSfl, &btnAut, &TrackBar1,
               &bbnPrev, &bbnNext, &bbnPlay, &bbnPau, &bbnStop, &bbnEjt, &BtnOpt, &btnVer});
}
