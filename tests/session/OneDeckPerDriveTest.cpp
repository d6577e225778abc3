// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One deck per drive, as a desktop meets it: the real program on an X server and a session bus
// of the test's own, launched again for a drive it plays (in every form a desktop hands over),
// for another drive, after a crash, and with a bus that is wedged or not there.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "drive/EmulatedDrive.h"
#include "support/DemoDisc.h"
#include "support/RequiredServer.h"
#include "support/RunningProgram.h"
#include "support/SessionBus.h"
#include "support/TempFolder.h"
#include "support/XServer.h"

namespace tuvo::testing {
namespace {

using namespace std::chrono_literals;

class OneDeckPerDriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TUVO_REQUIRE_SERVER(x.running(), "no Xvfb and xdotool");
    TUVO_REQUIRE_SERVER(bus.running(), "no dbus-daemon");
  }

  // What a desktop session gives a program it starts, with these further changes.
  std::vector<std::string> session(std::vector<std::string> more = {}) const {
    std::vector<std::string> environment{"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb",
                                         bus.environment()};
    environment.insert(environment.end(), more.begin(), more.end());
    return environment;
  }

  // A deck on these arguments, its window shown; each in a folder of its own, so that its
  // output stays apart from the others'.
  struct Deck {
    std::unique_ptr<TempFolder> folder = std::make_unique<TempFolder>();
    std::unique_ptr<RunningProgram> program;
    std::string window;
  };
  Deck openDeck(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    Deck deck;
    std::vector<std::string> withCatalogue = args;
    withCatalogue.insert(withCatalogue.end(), {"--catalogue", catalogue.path()});
    deck.program = std::make_unique<RunningProgram>(*deck.folder, withCatalogue, environment);
    deck.window = x.windowOf(deck.program->pid());
    return deck;
  }

  // A launch that is expected to end by itself.
  Finished launch(const std::vector<std::string>& args,
                  const std::vector<std::string>& environment) const {
    TempFolder folder;
    std::vector<std::string> withCatalogue = args;
    withCatalogue.insert(withCatalogue.end(), {"--catalogue", catalogue.path()});
    return RunningProgram(folder, withCatalogue, environment).wait(20s);
  }

  // The media players on the bus.
  std::vector<std::string> mediaPlayers() const {
    QDBusConnection connection =
        QDBusConnection::connectToBus(QString::fromStdString(bus.address()), "tuvo-test-names");
    std::vector<std::string> players;
    for (const QString& name : connection.interface()->registeredServiceNames().value()) {
      if (name.startsWith("org.mpris.MediaPlayer2.")) players.push_back(name.toStdString());
    }
    QDBusConnection::disconnectFromBus("tuvo-test-names");
    return players;
  }

  std::string topWindow() const {
    std::vector<std::string> order = x.stackingOrder();
    return order.empty() ? "" : order.back();
  }

  XServer x;
  SessionBus bus;
  TempFolder catalogue;
};

TEST_F(OneDeckPerDriveTest, EveryFormOfTheDriveGoesToTheDeckThatPlaysIt) {
  TempFolder discs;
  makeDemoDisc(discs.path(), "--seconds 3,4 --name disc");
  emulated::EmulatedDrive drive(discs.file("drive"), false);
  drive.insertDisc(discs.file("disc.cue"));
  std::vector<std::string> environment = session(drive.programEnvironment());
  // The folder gvfs shows an audio disc as, with its first track's file.
  const std::string gvfs = discs.path() + "/gvfs/cdda:host=sr0";
  std::filesystem::create_directories(gvfs);
  writeFile(gvfs + "/Track 1.wav", "");
  Deck deck = openDeck({"cdda://sr0/"}, environment);
  ASSERT_FALSE(deck.window.empty()) << deck.program->errorsSoFar();
  for (const std::string& form :
       {std::string("cdda://sr0"), std::string("cdda:///dev/sr0"), std::string("/dev/sr0"), gvfs,
        gvfs + "/", gvfs + "/Track 1.wav", "file://" + gvfs + "/Track%201.wav"}) {
    SCOPED_TRACE(form);
    Finished handed = launch({form}, environment);
    EXPECT_EQ(handed.exitStatus, 0) << handed.err;
    EXPECT_NE(handed.err.find("is played by the deck already open"), std::string::npos)
        << handed.err;
  }
  EXPECT_EQ(mediaPlayers().size(), 1u);
  // The command line's look-up reads the disc beside the deck that plays it.
  Finished looked = launch({"--lookup", "/dev/sr0"}, environment);
  EXPECT_EQ(looked.exitStatus, 0) << looked.err;
  EXPECT_NE(looked.out.find("last track: 2\n"), std::string::npos) << looked.out;
  EXPECT_EQ(deck.program->wait(0s).exitStatus, -1) << "the deck is still open";
}

TEST_F(OneDeckPerDriveTest, ASecondLaunchRaisesTheFirstDeckAndAnotherDriveOpensItsOwn) {
  Deck first = openDeck({"sim:60,70"}, session());
  ASSERT_FALSE(first.window.empty()) << first.program->errorsSoFar();
  // Another drive: a deck of its own, whose window comes over the first.
  Deck other = openDeck({"sim:61,71"}, session());
  ASSERT_FALSE(other.window.empty()) << other.program->errorsSoFar();
  EXPECT_NE(other.window, first.window);
  EXPECT_EQ(topWindow(), other.window);
  EXPECT_EQ(mediaPlayers().size(), 2u);

  auto started = std::chrono::steady_clock::now();
  Finished handed = launch({"sim:60,70"}, session({"DESKTOP_STARTUP_ID=launcher_TIME0"}));
  EXPECT_EQ(handed.exitStatus, 0) << handed.err;
  EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
  bool raised = false;
  for (int i = 0; i < 100 && !raised; ++i, std::this_thread::sleep_for(50ms))
    raised = topWindow() == first.window;
  EXPECT_TRUE(raised) << "the first deck's window is not on top";
  EXPECT_EQ(mediaPlayers().size(), 2u);
}

// On a Wayland session the launch's activation token reaches the compositor, through
// xdg-activation, where the compositor offers it.
TEST_F(OneDeckPerDriveTest, OnWaylandTheLaunchsTokenReachesTheCompositor) {
  const char* compositor = std::getenv("TUVO_TEST_WAYLAND_DISPLAY");
  TUVO_REQUIRE_SERVER(compositor, "no test compositor (a headless Weston)");
  const std::vector<std::string> wayland{"DISPLAY", "QT_QPA_PLATFORM=wayland",
                                         std::string("WAYLAND_DISPLAY=") + compositor,
                                         "WAYLAND_DEBUG=client", bus.environment()};
  TempFolder deckFolder;
  RunningProgram deck(deckFolder, {"sim:60,70", "--catalogue", catalogue.path()}, wayland);
  ASSERT_TRUE(deck.catches(SIGTERM, 20s)) << deck.errorsSoFar();
  for (int i = 0; i < 200 && deck.errorsSoFar().find("create_buffer(") == std::string::npos; ++i)
    std::this_thread::sleep_for(50ms);
  // Handed over on Wayland as on X11.
  std::vector<std::string> withToken = wayland;
  withToken.push_back("XDG_ACTIVATION_TOKEN=tuvo-token-1");
  Finished handed = launch({"sim:60,70"}, withToken);
  EXPECT_EQ(handed.exitStatus, 0) << handed.err;
  if (deck.errorsSoFar().find("\"xdg_activation_v1\"") == std::string::npos)
    GTEST_SKIP() << "the compositor offers no xdg-activation";
  bool activated = false;
  for (int i = 0; i < 100 && !activated; ++i, std::this_thread::sleep_for(50ms))
    activated = deck.errorsSoFar().find("activate(\"tuvo-token-1\"") != std::string::npos;
  EXPECT_TRUE(activated) << "the token did not reach the compositor";
}

TEST_F(OneDeckPerDriveTest, AKilledDeckLeavesNothingBehind) {
  Deck first = openDeck({"sim:60,70"}, session());
  ASSERT_FALSE(first.window.empty());
  first.program->send(SIGKILL);
  first.program->wait(10s);
  Deck next = openDeck({"sim:60,70"}, session());
  EXPECT_FALSE(next.window.empty()) << next.program->errorsSoFar();
}

TEST_F(OneDeckPerDriveTest, AWedgedBusOrNoneOpensADeckAtOnce) {
  Deck first = openDeck({"sim:60,70"}, session());
  ASSERT_FALSE(first.window.empty());
  // Without a bus nothing can be asked: the launch opens a deck of its own.
  Deck withoutBus = openDeck({"sim:60,70"}, session({"DBUS_SESSION_BUS_ADDRESS=disabled:"}));
  EXPECT_FALSE(withoutBus.window.empty()) << withoutBus.program->errorsSoFar();
  // A bus that does not answer is not waited for, and never asked again by that deck.
  bus.wedge();
  Deck beside = openDeck({"sim:60,70"}, session());
  bus.release();
  EXPECT_FALSE(beside.window.empty()) << beside.program->errorsSoFar();
  EXPECT_NE(beside.program->errorsSoFar().find("the session bus does not answer"),
            std::string::npos)
      << beside.program->errorsSoFar();
}

}  // namespace
}  // namespace tuvo::testing
