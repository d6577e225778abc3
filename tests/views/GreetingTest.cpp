// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A disc's greeting on the program's own clock and event loop: loading returns at once, each
// light comes on in an event of its own with the panel painted before it, and a disc taken out
// while it is greeted is not greeted further.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <memory>
#include <vector>

#include "audio/transport/SimulatedDrive.h"
#include "catalogue/Catalogue.h"
#include "platform/time/Clock.h"
#include "player/Player.h"
#include "support/TempFolder.h"
#include "views/panel/DeckPanel.h"

namespace tuvo::testing {
namespace {

using player::TrackLight;

// Counts the paints of one window and of everything on it.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::Paint && widget && widget->window() == window_) ++paints;
    return false;
  }
  int paints = 0;

 private:
  QWidget* window_;
};

class GreetingTest : public ::testing::Test {
 protected:
  // Runs the event loop until done() holds, for two seconds at most.
  template <typename Done>
  bool runUntil(Done done, int mostMs = 2000) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < mostMs) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
  }
  int litButtons() const {
    int lit = 0;
    for (int k = 1; k <= player::kTrackButtons; ++k) {
      lit += deck.trackButton(k).light == TrackLight::Lit ? 1 : 0;
    }
    return lit;
  }

  TempFolder folder;
  timing::RealClock clock;
  std::shared_ptr<audio::SimulatedDrive> drive = std::make_shared<audio::SimulatedDrive>(clock);
  catalogue::Catalogue files{folder.path() + "/"};
  player::Player deck{clock, std::make_unique<audio::CdAudioDevice>(drive), files, nullptr,
                      diagnostics::standardError()};
  views::DeckPanel panel{deck};
};

TEST_F(GreetingTest, EachLightComesOnInAnEventOfItsOwnWithThePanelPaintedBeforeIt) {
  drive->insertDisc(std::vector<long>{100 * 75, 100 * 75, 100 * 75});
  PaintCounter counter(panel.window.widget());
  bool insideStart = false;
  std::vector<int> paintsBeforeLight;
  std::vector<bool> lightInsideStart;
  deck.observe([&](player::PlayerEvent event) {
    if (event != player::PlayerEvent::LightingNextTrack) return;
    paintsBeforeLight.push_back(counter.paints);
    lightInsideStart.push_back(insideStart);
  });
  insideStart = true;
  deck.start();
  insideStart = false;
  EXPECT_EQ(deck.titleLine(), "HELLO!");
  EXPECT_EQ(litButtons(), 0);
  EXPECT_FALSE(deck.powerSwitchUsable());
  panel.window.show();
  ASSERT_TRUE(runUntil([&] { return deck.powerSwitchUsable(); }));
  EXPECT_EQ(lightInsideStart, std::vector<bool>(3, false));
  ASSERT_EQ(paintsBeforeLight.size(), 3u);
  EXPECT_GT(paintsBeforeLight[1], paintsBeforeLight[0]);
  EXPECT_GT(paintsBeforeLight[2], paintsBeforeLight[1]);
  EXPECT_EQ(litButtons(), 3);
  EXPECT_EQ(deck.titleLine(), "It's new CD!");
  EXPECT_EQ(deck.modeText(), "Ready");
}

TEST_F(GreetingTest, ADiscEjectedWhileItIsGreetedIsNotGreetedFurther) {
  deck.start();
  panel.window.show();
  // A click on eject (usable from the empty drive) waits behind the first light.
  int lights = 0;
  deck.observe([&](player::PlayerEvent event) {
    if (event != player::PlayerEvent::LightingNextTrack || ++lights > 1) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { deck.pressEject(); }, Qt::QueuedConnection);
  });
  drive->insertDisc(std::vector<long>{100 * 75, 100 * 75, 100 * 75});
  // The next poll finds the disc and greets it, until the eject.
  ASSERT_TRUE(runUntil([&] { return lights > 0 && deck.titleLine() == "- no disc -"; }));
  runUntil([] { return false; }, 200);  // time for any step still to come
  EXPECT_LE(lights, 2);
  EXPECT_EQ(litButtons(), 0);
  EXPECT_EQ(deck.titleLine(), "- no disc -");
  EXPECT_TRUE(deck.powerSwitchUsable());
  EXPECT_FALSE(deck.transportUsable());
}

}  // namespace
}  // namespace tuvo::testing
