// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The deck panel's controls: places, sizes, colours, fonts, captions, hints and the keyboard's
// tab order, laid out at 96 dots per inch.
#include <cstdio>

#include "platform/text/Cp932.h"
#include "platform/widgets/ArrowKeyGroup.h"
#include "views/panel/DeckPanel.h"
#include "views/panel/Glyphs.h"

using namespace tuvo::widgets;

namespace tuvo::views {

namespace {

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

void label(Label& target, int left, int top, int width, int height, TColor background, Font look,
           const std::string& caption, Alignment alignment = Alignment::Left) {
  place(target, left, top, width, height);
  target.setColor(background);
  target.setFont(std::move(look));
  target.setCaption(caption);
  target.setAlignment(alignment);
}

void lamp(Shape& shape, int left, int top) {
  place(shape, left, top, 41, 9);
  shape.setBrushColor(clBlack);
  shape.setPen(clGray, 2);
}

void button(Button& target, int left, int top, int width, int height, const std::string& caption,
            const std::string& hint, bool hintShown, Font look = font(12)) {
  place(target, left, top, width, height);
  target.setFont(std::move(look));
  target.setCaption(caption);
  target.setHint(hint, hintShown);
}

void transport(BitmapButton& target, int left, const Picture& glyph, const std::string& hint) {
  place(target, left, 99, 37, 24);
  target.setGlyph(glyph);
  target.setHint(hint, true);
  target.setEnabled(false);
}

void modeIndicator(Label& indicator, int left, const char* caption) {
  label(indicator, left, 57, 33, 9, clBlack, crisp(font(9, clWhite)), caption, Alignment::Center);
}

void modeSwitch(Button& target, int left, const std::string& hint) {
  place(target, left, 71, 33, 8);
  target.setHint(hint, true);
}

}  // namespace

void DeckPanel::layOut() {
  window.setCaption("Tamro's CD Player32");
  window.setFixedClientSize(344, 130);
  window.moveTo(193, 406);
  window.setColor(clBtnFace);
  window.setFont(font(12));
  window.setIcon(deckIcon());

  lamp(powerLamp, 8, 8);
  place(transportBevel, -10, 94, 263, 41);
  lamp(stayOnTopLamp, 8, 36);
  label(jumpCaption, 88, 122, 37, 11, clBtnFace, crisp(font(9, clGray)), "JUMP", Alignment::Center);
  label(markCaption, 168, 122, 37, 11, clBtnFace, crisp(font(9, clGray)), "MARK",
        Alignment::Center);
  button(powerButton, 8, 12, 41, 17, "&Pow", SJIS("ﾃﾞﾊﾞｲｽを開閉"), false);
  button(stayOnTopButton, 8, 40, 41, 17, "&Top", SJIS("手前に表示する"), true);
  button(endButton, 8, 72, 41, 14, "&End", SJIS("閉じる"), true, font(12, clRed));
  transport(previousButton, 8, previousGlyph(), SJIS("前のﾄﾗｯｸ"));
  transport(nextButton, 48, nextGlyph(), SJIS("次のﾄﾗｯｸ"));
  transport(stopButton, 168, stopGlyph(), SJIS("停止 / ﾄﾗｯｸﾏｰｸ"));
  transport(pauseButton, 128, pauseGlyph(), SJIS("一時停止"));
  transport(ejectButton, 208, ejectGlyph(), SJIS("取り出し"));
  button(optionsButton, 262, 101, 35, 19, "&OPT", SJIS("ｵﾌﾟｼｮﾝ"), true);
  optionsButton.setEnabled(false);
  button(versionButton, 304, 101, 25, 18, "&?", SJIS("ﾊﾞｰｼﾞｮﾝ表示"), true);
  place(display, 56, 8, 281, 83);
  display.setColor(clBlack);
  display.setBevels(BevelStyle::Lowered, BevelStyle::Lowered);
  display.setCaption("Panel1");
  transport(playButton, 88, playGlyph(), SJIS("再生 / ﾏｰｸｼﾞｬﾝﾌﾟ"));

  // The display on display: black unless stated.
  label(timeFigures, 123, 11, 61, 27, clBlack, figures(), "00:000");
  Font total = crisp(font(12, clWhite));
  total.stretch = 90;
  label(totalFigures, 14, 14, 53, 10, clBlack, total, "00-00:00", Alignment::Right);
  label(modeText, 32, 25, 37, 12, clBlack, font(12, clRed, true), "Ready", Alignment::Right);
  modeIndicator(repeatTrackLamp, 8, "REP_1");
  modeIndicator(repeatAllLamp, 46, "REP_A");
  modeIndicator(programLamp, 84, "PROG");
  label(timeSign, 107, 12, 14, 27, clBlack, figures(), "-");
  timeSign.setTransparent(true);
  for (int k = 1; k <= 20; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "lblT_No%.2d", k);
    trackButtons[std::size_t(k)] = std::make_unique<Label>(&display, name);
    Label& button = *trackButtons[std::size_t(k)];
    int column = (k - 1) % 5, row = (k - 1) / 5;
    TColor text = (k == 1 || k == 9) ? clBlack : clWindowText;
    label(button, 197 + 16 * column, 6 + 12 * row, 14, 10, clGray, crisp(font(11, text)),
          std::to_string(k), Alignment::Right);
    button.setTag(k);
  }
  label(trackFigure, 77, 11, 28, 27, clBlack, figures(), "00");
  trackFigure.setTransparent(true);
  place(nameplateStrip, 2, 68, 277, 14);
  nameplateStrip.setBrushColor(clSilver);
  nameplateStrip.setPen(clSilver, 1);
  label(nameplate, 222, 69, 46, 12, clSilver, font(12, clGray, true, true), "Tuvo32");
  label(newDiscLamp, 166, 4, 26, 9, clGray, crisp(font(9, clBlack, false, true)), "New!",
        Alignment::Center);
  modeIndicator(shuffleLamp, 122, "SHUFL");
  label(trackCaption, 77, 4, 28, 9, clBlack, captionOverFigures(), "TRACK");
  label(timeCaption, 123, 4, 19, 9, clBlack, captionOverFigures(), "TIME");
  label(totalCaption, 16, 4, 27, 9, clBlack, captionOverFigures(), "TOTAL");
  modeIndicator(autoPlayLamp, 160, "AUTO");
  label(titleLine, 8, 38, 185, 17, clGray, font(17, clLime, true), "", Alignment::Center);
  label(titleSet2Mark, 17, 29, 8, 8, clGray, crisp(font(8)), "2", Alignment::Center);
  label(titleSet1Mark, 8, 29, 8, 8, clGray, crisp(font(8)), "1", Alignment::Center);
  modeSwitch(repeatTrackSwitch, 8, SJIS("現在のﾄﾗｯｸを繰り返す"));
  modeSwitch(repeatAllSwitch, 46, SJIS("全ﾄﾗｯｸ繰り返す"));
  modeSwitch(programSwitch, 84, SJIS("ﾌﾟﾛｸﾞﾗﾑ演奏"));
  modeSwitch(shuffleSwitch, 122, SJIS("ランダム演奏"));
  place(slider, 195, 58, 82, 10);
  slider.setRange(0, 10);
  slider.setPosition(0);
  modeSwitch(autoPlaySwitch, 160, SJIS("自動演奏"));

  // The keyboard's ways to what the mouse does: the time display and the title line press like
  // buttons; the track buttons too, as one stop moved by the arrow keys. Left to right, top to
  // bottom.
  timeFigures.setPressable(true, false);  // read as the time it shows, pressed to switch
  titleLine.setPressable(true, false);
  std::vector<Control*> buttons;
  for (int k = 1; k <= player::kTrackButtons; ++k) {
    trackButton(k).setPressable(true);
    buttons.push_back(&trackButton(k));
  }
  setTabOrder({&powerButton, &stayOnTopButton, &endButton, &titleLine, &repeatTrackSwitch,
               &repeatAllSwitch, &programSwitch, &shuffleSwitch, &autoPlaySwitch, &timeFigures,
               &trackButton(1)});
  for (int k = 1; k < player::kTrackButtons; ++k)
    setTabOrder({&trackButton(k), &trackButton(k + 1)});
  setTabOrder({&trackButton(player::kTrackButtons), &slider, &previousButton, &nextButton,
               &playButton, &pauseButton, &stopButton, &ejectButton, &optionsButton,
               &versionButton});
  groupForArrowKeys(buttons, 5);
  powerButton.setFocus();  // the window opens with the keyboard on its first control
}

}  // namespace tuvo::views
