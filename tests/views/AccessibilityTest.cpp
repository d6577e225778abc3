// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in both windows through Qt's accessibility: roles, names, states,
// actions and values, and the names in Japanese. The events a reader is sent are heard over the
// real AT-SPI bus (tests/app/ScreenReaderTest).
#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTranslator>
#include <QWidget>

#include "platform/text/Cp932.h"
#include "support/WindowsFixture.h"

namespace tuvo::testing {
namespace {

// Checks the deck and options windows through the interfaces Qt hands to assistive technology, not
// through the widgets' own getters. The helpers turn a control into its accessible view, its name,
// or the window's latest notification. The fixture puts a titled disc in the drive, and each test
// then calls start() itself, so that it can first change the catalogue, the drive or the language.
// Time moves by advance(), while actions asked for through the interface need processEvents()
// before their effect can be checked.
QAccessibleInterface* readerView(widgets::Control& control) {
  return QAccessible::queryAccessibleInterface(control.widget());
}

// Goes through the accessible view, so the name is compared as UTF-8 even where the control's own
// caption is Shift_JIS.
std::string nameOf(widgets::Control& control) {
  return readerView(control)->text(QAccessible::Name).toStdString();
}

// What the window last had a reader say: its notification's text.
std::string announced(widgets::Form& window) {
  QAccessibleInterface* view = readerView(window);
  // The notification is found by its role among the window's direct children, so its place among
  // them does not matter; the first one found is taken.
  for (int i = 0; i < view->childCount(); ++i) {
    if (view->child(i)->role() == QAccessible::Notification)
      return view->child(i)->text(QAccessible::Name).toStdString();
  }
  // No notification child gives an empty string, which fails a comparison with expected words
  // instead of crashing the test.
  return {};
}

// Tracks 1 and 5 have stored titles and the other six have none, so the tests meet both the titled
// and the untitled form of a name.
class AccessibilityTest : public WindowsFixture {
 protected:
  void SetUp() override {
    // The catalogue is written in Shift_JIS while the names are expected in UTF-8, so track 5 also
    // checks the conversion. Both the file and the disc must be there before start().
    writeFile(folder.file("TUVO.DAT"),
              "[" + key() + "]\r\nTitle=Disc\r\n01=One\r\n05=" + sjis("五番目") + "\r\n");
    drive->insertDisc(std::vector<long>(8, 245 * 75));  // 8 tracks of 4:05
  }
  // The section name must match the disc or no title is found. It holds the total's seconds and
  // minutes in hexadecimal and then the track count: 8 tracks of 245 s make 1960 s, or 32:40,
  // giving 28, 20 and 8.
  std::string key() { return "28208"; }
};

TEST_F(AccessibilityTest, EveryControlOfTheDeckHasARoleAndAPlainName) {
  start();
  // Runs past the Ready pause, after which track 01 is selected; the track figure and the title
  // line below depend on that.
  advance(1500);
  struct Case {
    widgets::Control* control;
    QAccessible::Role role;
    const char* name;
  };
  views::DeckPanel& p = *panel;
  const Case cases[] = {
      {&p.window, QAccessible::Window, "Tamro's CD Player32"},
      {&p.powerButton, QAccessible::Button, "Power"},
      {&p.stayOnTopButton, QAccessible::Button, "Keep on top"},
      {&p.endButton, QAccessible::Button, "Quit"},
      {&p.previousButton, QAccessible::Button, "Previous track"},
      {&p.nextButton, QAccessible::Button, "Next track"},
      {&p.playButton, QAccessible::Button, "Play"},
      {&p.pauseButton, QAccessible::Button, "Pause"},
      {&p.stopButton, QAccessible::Button, "Stop"},
      {&p.ejectButton, QAccessible::Button, "Eject"},
      {&p.optionsButton, QAccessible::Button, "Options"},
      {&p.versionButton, QAccessible::Button, "Version"},
      {&p.repeatTrackSwitch, QAccessible::Button, "Repeat one track"},
      {&p.repeatAllSwitch, QAccessible::Button, "Repeat all tracks"},
      {&p.programSwitch, QAccessible::Button, "Program play"},
      {&p.shuffleSwitch, QAccessible::Button, "Shuffle play"},
      {&p.autoPlaySwitch, QAccessible::Button, "Auto play"},
      {&p.slider, QAccessible::Slider, "Position in the track"},
      {&p.display, QAccessible::Grouping, "Display"},
      {&p.modeText, QAccessible::StaticText, "Ready"},
      {&p.trackFigure, QAccessible::StaticText, "Track 1"},
      {&p.timeFigures, QAccessible::StaticText, "Time 00:00"},
      {&p.totalFigures, QAccessible::StaticText, "8 tracks, 32:40 in all"},
      {&p.titleLine, QAccessible::StaticText, "One"},
      {&p.trackButton(1), QAccessible::Button, "Track 1, One"},
      {&p.trackButton(2), QAccessible::Button, "Track 2"},  // no title stored
      {&p.trackButton(5), QAccessible::Button, "Track 5, 五番目"},
      {&p.trackButton(12), QAccessible::Button, "Track 12"},
      {&options->window, QAccessible::Dialog, "Options"},
      {&options->titleEdit, QAccessible::EditableText, "Title text"},
      {&options->trackList, QAccessible::List, "Tracks"},
      {&options->lookupButton, QAccessible::Button, "Look up titles"},
  };
  for (const Case& c : cases) {
    // Names the control in any failure message, since all the cases share the same four checks.
    SCOPED_TRACE(c.control->name());
    QAccessibleInterface* view = readerView(*c.control);
    // Stops the test before a missing interface would be dereferenced by the checks that follow.
    ASSERT_TRUE(view);
    EXPECT_EQ(view->role(), c.role);
    EXPECT_EQ(view->text(QAccessible::Name).toStdString(), c.name);
  }
  // The description carries what the track buttons show by colour. With 8 tracks on the disc, 1 is
  // the current one, 3 is there but not current, and 12 lies beyond the last.
  EXPECT_EQ(readerView(p.trackButton(1))->text(QAccessible::Description).toStdString(),
            "current track");
  EXPECT_EQ(readerView(p.trackButton(3))->text(QAccessible::Description).toStdString(), "lit");
  EXPECT_EQ(readerView(p.trackButton(12))->text(QAccessible::Description).toStdString(),
            "dark, no track");
  // What only repeats a switch, or decorates, is left out.
  for (widgets::Control* repeated : std::initializer_list<widgets::Control*>{
           &p.powerLamp, &p.repeatTrackLamp, &p.timeSign, &p.nameplateStrip, &p.transportBevel})
    EXPECT_TRUE(readerView(*repeated)->state().invisible) << repeated->name();
}

TEST_F(AccessibilityTest, SwitchesAreCheckedAsTheirLampsAreLit) {
  start();
  advance(1500);
  // The interface is fetched once and asked again after the click, so the new state must show
  // through a view the reader already holds.
  QAccessibleInterface* repeat = readerView(panel->repeatTrackSwitch);
  EXPECT_TRUE(repeat->state().checkable);
  EXPECT_FALSE(repeat->state().checked);
  EXPECT_EQ(repeat->text(QAccessible::Description).toStdString(), "off");
  click(panel->repeatTrackSwitch);
  EXPECT_TRUE(repeat->state().checked);
  EXPECT_EQ(repeat->text(QAccessible::Description).toStdString(), "on");
  EXPECT_TRUE(readerView(panel->powerButton)->state().checked);
  click(panel->powerButton);
  EXPECT_FALSE(readerView(panel->powerButton)->state().checked);
  EXPECT_FALSE(readerView(panel->stayOnTopButton)->state().checked);
}

TEST_F(AccessibilityTest, TheDisplaysNamesFollowPlay) {
  start();
  advance(1500);
  click(panel->playButton);
  EXPECT_EQ(nameOf(panel->modeText), "Playing");
  EXPECT_EQ(announced(panel->window), "Playing");
  advance(5000);
  // The time the figures show, and the slider's value in seconds with it.
  const std::string shown = panel->timeFigures.caption();
  EXPECT_EQ(nameOf(panel->timeFigures), "Time " + shown);
  // The caption is cut as mm:ss: "00:05" gives 0 * 60 + 5 = 5. No time is advanced between the two
  // readings, so they must agree exactly.
  EXPECT_EQ(readerView(panel->slider)->valueInterface()->currentValue().toInt(),
            std::stoi(shown.substr(0, 2)) * 60 + std::stoi(shown.substr(3, 2)));
  // Without this, a display stuck at 00:00 and a slider stuck at 0 would agree and pass.
  EXPECT_GT(deck->shownSeconds(), 2);

  click(panel->nextButton);
  EXPECT_EQ(nameOf(panel->trackFigure), "Track 2");
  // Track 2 has no stored title, so the placeholder is announced in its place.
  EXPECT_EQ(announced(panel->window), "Track 2, (未登録)");  // the title line follows the track

  advance(3000);
  // Taken after three seconds of play, so that the track change's own announcement is already
  // settled when the next second is compared with it.
  const std::string before = announced(panel->window);
  advance(1000);  // the running seconds are not news
  EXPECT_EQ(announced(panel->window), before);
  rightPress(panel->stopButton);  // a mark: the title line says so
  EXPECT_EQ(nameOf(panel->titleLine), "- MARKED -");
  EXPECT_EQ(announced(panel->window), "- MARKED -");

  click(panel->stopButton);
  EXPECT_EQ(nameOf(panel->modeText), "Stopped");
  // The slider's thumb stays where play left it; a reader hears the time the display shows.
  EXPECT_GT(panel->slider.position(), 0);
  // The reader's value and the thumb part company here: the thumb is still above 0 while the value
  // is back at 0. Code that reads the slider's position directly would give the reader a stale
  // time.
  EXPECT_EQ(readerView(panel->slider)->valueInterface()->currentValue().toInt(), 0);
}

// A drive that cannot be opened keeps the original's words on the title line, and says why in
// the line's hint and to a reader; the reason goes once the drive opens.
TEST_F(AccessibilityTest, ADriveThatCannotBeOpenedSaysWhyOnTheTitleLine) {
  // Set before start(), so that the program's first attempt to open the drive meets the refusal.
  drive->refuseOpen(audio::OpenRefusal::NoSuchDrive, "disc.bin: missing");
  start();
  EXPECT_EQ(panel->titleLine.caption(), sjis("ﾃﾞﾊﾞｲｽが開けません"));
  EXPECT_EQ(panel->titleLine.hint(), "disc.bin: missing");
  EXPECT_TRUE(panel->titleLine.showHint());
  EXPECT_EQ(readerView(panel->titleLine)->text(QAccessible::Description).toStdString(),
            "disc.bin: missing");
  drive->refuseOpen(std::nullopt);
  // Lifting the refusal changes nothing on the panel by itself; this press leads to the open that
  // clears the reason.
  click(panel->powerButton);
  EXPECT_EQ(panel->titleLine.hint(), "");
  // With the hint gone, the description falls back to what a press on the title line does.
  EXPECT_EQ(readerView(panel->titleLine)->text(QAccessible::Description).toStdString(),
            "Switches between the two title sets");
}

TEST_F(AccessibilityTest, AReadersActionsDoWhatTheMouseDoes) {
  start();
  advance(1500);
  QAccessibleActionInterface* five = readerView(panel->trackButton(5))->actionInterface();
  ASSERT_TRUE(five);
  // Checks that the press is offered before using it, so a missing action is reported as such and
  // not as a wrong track.
  ASSERT_TRUE(five->actionNames().contains(QAccessibleActionInterface::pressAction()));
  five->doAction(QAccessibleActionInterface::pressAction());
  QApplication::processEvents();  // the action runs once the reader has its answer
  EXPECT_EQ(panel->trackFigure.caption(), "05");
  EXPECT_EQ(commands().back(), "play from 00000005");

  advance(4000);
  QAccessibleActionInterface* stop = readerView(panel->stopButton)->actionInterface();
  const QStringList names = stop->actionNames();
  // Guards names[1] below. The mark action is expected second, so the order of the names matters
  // here as well as their text.
  ASSERT_GE(names.size(), 2);
  EXPECT_EQ(names[1].toStdString(), "Store a mark here");
  stop->doAction(names[1]);
  QApplication::processEvents();
  // Track 5 is still the one playing, so the mark must be filed under 5.
  EXPECT_FALSE(deck->mark(5).empty());

  // The time display reads as text and is pressed to count the other way.
  readerView(panel->timeFigures)
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  QApplication::processEvents();
  EXPECT_EQ(panel->timeSign.caption(), "-");

  QAccessibleActionInterface* repeat = readerView(panel->repeatAllSwitch)->actionInterface();
  repeat->doAction(QAccessibleActionInterface::pressAction());
  QApplication::processEvents();
  EXPECT_TRUE(deck->modes().repeatAll);

  QAccessibleValueInterface* slider = readerView(panel->slider)->valueInterface();
  // The value is in seconds, and 100 lies inside the track's 245.
  slider->setCurrentValue(100);
  QApplication::processEvents();
  EXPECT_EQ(deck->sliderPosition(), 100);
}

TEST_F(AccessibilityTest, NamesAreJapaneseOnAJapaneseDesktop) {
  // Replaces the catalogue from SetUp before it is loaded. A title such as "One" would become part
  // of track 1's name and fail the search for English letters at the end.
  writeFile(folder.file("TUVO.DAT"), "[" + key() + "]\r\nTitle=" + sjis("円盤") + "\r\n01=" +
                                         sjis("一番目") + "\r\n05=" + sjis("五番目") + "\r\n");
  QTranslator japanese;
  ASSERT_TRUE(japanese.load(QStringLiteral(":/i18n/tuvo32_ja.qm")));
  // Must come before start(), since the names checked below are made while the translator is
  // installed.
  QCoreApplication::installTranslator(&japanese);
  start();
  advance(1500);
  // The checks that follow run without the translator, so they pass on text made earlier and not
  // on a translation looked up at the time of asking.
  QCoreApplication::removeTranslator(&japanese);
  struct Case {
    widgets::Control* control;
    const char* name;
  };
  const Case cases[] = {
      {&panel->playButton, "再生"},
      {&panel->previousButton, "前のトラック"},
      {&panel->modeText, "準備完了"},
      {&panel->trackButton(5), "トラック 5、五番目"},
      {&panel->totalFigures, "全8曲、合計 32:40"},
      {&options->window, "オプション"},
      {&options->trackList, "トラック一覧"},
  };
  for (const Case& c : cases) EXPECT_EQ(nameOf(*c.control), c.name) << c.control->name();
  // Every name the deck gives is translated: none is left in English letters.
  for (QWidget* widget : panel->window.widget()->findChildren<QWidget*>()) {
    widgets::Control* control = widgets::controlOf(widget);
    // Skips widgets that belong to no control and controls that give a reader no name.
    if (!control || control->spokenName().empty()) continue;
    const QString name = QString::fromStdString(control->spokenName());
    // Two Latin letters in a row count as English. Digits, "32:40" and a single letter pass.
    EXPECT_FALSE(name.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))))
        << control->name() << ": " << name.toStdString();
  }
}

}  // namespace
}  // namespace tuvo::testing
