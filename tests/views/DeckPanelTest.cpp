// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The panel drawing the player and passing the mouse on: the look without a disc, the power
// switch while the track lights come on, the title line switching title sets.
#include <QtCore/qnamespace.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "support/WindowsFixture.h"

namespace tuvo::testing {
namespace {

// Presses the panel's controls against a simulated drive and reads back the captions and colours
// it shows. A test puts a disc in, starts the deck and lets advance() carry it past the greeting
// before it clicks. The panel passes the clicks to the deck, and its labels and lamps then show
// the deck's new state. Stored titles and programs come from files in the test's folder and are
// found by the disc's key, so the track lengths and the section name must agree.
class DeckPanelTest : public WindowsFixture {};

TEST_F(DeckPanelTest, EjectDrawsTheLookWithoutADisc) {
  insertDiscOfSeconds({100, 100, 100});
  start();
  advance(1500);
  click(panel->playButton);
  click(panel->programSwitch);  // no program: stays off
  click(panel->shuffleSwitch);
  click(panel->ejectButton);
  views::DeckPanel& m = *panel;
  EXPECT_EQ(m.modeText.caption(), "OFF");
  EXPECT_EQ(m.modeText.fontColor(), widgets::clRed);
  EXPECT_EQ(m.trackFigure.caption(), "00");
  EXPECT_EQ(m.timeFigures.caption(), "00:00");
  EXPECT_EQ(m.totalFigures.caption(), "00-00:00");
  EXPECT_EQ(m.titleLine.caption(), "- no disc -");
  EXPECT_EQ(m.newDiscLamp.color(), widgets::clBlack);
  EXPECT_EQ(m.shuffleLamp.color(), widgets::clBlack);
  EXPECT_EQ(m.shuffleLamp.fontColor(), widgets::clWhite);
  // The loop runs over all twenty buttons, not just the disc's three, so a button left lit by the
  // ejected disc would show up here.
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(m.trackButton(k).color(), widgets::clGray);
    EXPECT_EQ(m.trackButton(k).fontColor(), widgets::clBlack);
    EXPECT_EQ(m.trackButton(k).caption(), std::to_string(k));
  }
  // The list names the base class, so the buttons need not share one control class.
  for (widgets::Control* c :
       std::initializer_list<widgets::Control*>{&m.previousButton, &m.nextButton, &m.playButton,
                                                &m.pauseButton, &m.stopButton, &m.optionsButton}) {
    EXPECT_FALSE(c->enabled()) << c->name();
  }
  EXPECT_TRUE(m.ejectButton.enabled());
  EXPECT_EQ(m.powerLamp.brushColor(), widgets::clRed);
  EXPECT_EQ(m.titleSet1Mark.color(), widgets::clGray);
  EXPECT_EQ(m.titleSet2Mark.color(), widgets::clGray);
}

TEST_F(DeckPanelTest, TheModeLampsLightInTheirColoursWithDarkFigures) {
  writeFile(folder.file("TUVO.DAT"), "[A3]\r\nPR=02\r\n");  // 10:00, 3 tracks
  insertDiscOfSeconds({200, 200, 200});
  start();
  // The program PR=02 belongs to this disc only if the keys match. Without a program the Prog
  // switch stays off and its lamp could not light.
  ASSERT_EQ(deck->discKey(), "A3");
  advance(1500);
  const struct {
    widgets::Button& toggle;
    widgets::Label& lamp;
    widgets::TColor colour;
  } lamps[] = {{panel->repeatTrackSwitch, panel->repeatTrackLamp, widgets::clFuchsia},
               {panel->repeatAllSwitch, panel->repeatAllLamp, widgets::clFuchsia},
               {panel->programSwitch, panel->programLamp, widgets::clYellow},
               {panel->shuffleSwitch, panel->shuffleLamp, widgets::clAqua},
               {panel->autoPlaySwitch, panel->autoPlayLamp, widgets::clLime}};
  // Each switch is clicked on and off again, so no mode is left on for the next one or for the
  // play below.
  for (const auto& l : lamps) {
    SCOPED_TRACE(l.lamp.name());
    click(l.toggle);
    EXPECT_EQ(l.lamp.color(), l.colour);
    EXPECT_EQ(l.lamp.fontColor(), widgets::clBlack);
    click(l.toggle);
    EXPECT_EQ(l.lamp.color(), widgets::clBlack);
    EXPECT_EQ(l.lamp.fontColor(), widgets::clWhite);
  }
  click(panel->playButton);
  EXPECT_EQ(panel->modeText.fontColor(), widgets::clYellow);
  click(panel->pauseButton);
  EXPECT_EQ(panel->modeText.caption(), "Pause");
  EXPECT_EQ(panel->modeText.fontColor(), widgets::clRed);
}

TEST_F(DeckPanelTest, PowPressedWhileTheButtonsLightOneByOneChangesNothing) {
  // The deck starts empty and the disc comes after, so the load happens inside advance(), when the
  // click is already queued.
  start();
  insertDiscOfSeconds({100, 100, 100});
  // A click waits in the queue; the load lets it run while the buttons light.
  auto postClick = [this] {
    QWidget* button = panel->powerButton.widget();
    QPoint centre = button->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      // postEvent() only queues the event and takes ownership of it, hence the new without a
      // delete.
      QCoreApplication::postEvent(
          button, new QMouseEvent(type, centre, button->mapToGlobal(centre), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier));
    }
  };
  postClick();
  advance(1000);
  // Runs whatever is still queued, so a click that was merely held back until after the load would
  // be noticed too.
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->powerLamp.brushColor(), widgets::clRed);
  EXPECT_EQ(deck->currentTrack(), 0);
  // The switch is off while the lights come on. Being usable again shows that the load is over and
  // the next click counts.
  EXPECT_TRUE(panel->powerButton.enabled());
  postClick();  // the same click after the load switches the power off
  QCoreApplication::processEvents();
  EXPECT_EQ(panel->powerLamp.brushColor(), widgets::clBlack);
}

TEST_F(DeckPanelTest, TheTitleLineAndTheSetMarksSwitchTitleSetsAndTheDialogFollows) {
  writeFile(folder.file("TUVO.DAT"), "[63]\r\n01=main one\r\n");
  writeFile(folder.file("TUVO.DA2"), "[63]\r\n01=sub one\r\n");
  drive->insertDisc(std::vector<long>{60 * 75, 120 * 75, 180 * 75});
  start();
  advance(1500);
  // The dialog is opened first so that its title set choice can be seen to follow the panel.
  click(panel->optionsButton);
  press(panel->titleLine, Qt::LeftButton);
  EXPECT_EQ(panel->titleLine.caption(), "sub one");
  EXPECT_EQ(panel->titleSet2Mark.color(), widgets::clYellow);
  EXPECT_EQ(panel->titleSet1Mark.color(), widgets::clGray);
  EXPECT_EQ(options->titleSetChoice.itemIndex(), 1);
  press(panel->titleSet1Mark, Qt::LeftButton);
  EXPECT_EQ(panel->titleLine.caption(), "main one");
  EXPECT_EQ(options->titleSetChoice.itemIndex(), 0);
  clickTab(options->pages, 2);  // refused while the program page shows
  press(panel->titleSet2Mark, Qt::LeftButton);
  // Sets count from 0: 0 is TUVO.DAT, 1 is TUVO.DA2. The refused press leaves the first one.
  EXPECT_EQ(deck->titleSet(), 0);
}

}  // namespace
}  // namespace tuvo::testing
