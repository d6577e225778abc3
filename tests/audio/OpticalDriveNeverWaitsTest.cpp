// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The deck never waits on a drive: whatever the drive is doing (spinning up, becoming ready,
// retrying a scratch, hanging, gone), every question and order of the panel is answered at
// once, the panel's thread makes no call on the device that waits, and the drive goes away
// without waiting for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "audio/device/MediaPlayer.h"
#include "audio/drives/OpticalDrive.h"
#include "drive/EmulatedDrive.h"
#include "support/DemoDisc.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

namespace tuvo::audio {
namespace {

using namespace std::chrono_literals;
using emulated::DriveCall;
using emulated::DriveTiming;
using emulated::EmulatedDrive;
using testing::makeDemoDisc;
using testing::TempFolder;
using Clock = std::chrono::steady_clock;

// The panel's side: every call into the drive layer is timed.
class Panel {
 public:
  explicit Panel(std::shared_ptr<OpticalDrive> drive) : drive_(drive), player_(drive) {}
  template <typename Call>
  auto timed(Call call) {
    Clock::time_point start = Clock::now();
    struct Stamp {
      Panel& panel;
      Clock::time_point start;
      ~Stamp() { panel.longest_ = std::max(panel.longest_, Clock::now() - start); }
    } stamp{*this, start};
    return call(player_);
  }
  // The one-second poll, and whatever else the panel asks with it.
  int poll() {
    int mode = timed([](MediaPlayer& p) { return p.statusMode(); });
    if (mode != MCI_MODE_OPEN) {
      timed([](MediaPlayer& p) { return p.statusPosition(); });
      timed([](MediaPlayer& p) { return p.statusNumberOfTracks(); });
    }
    return mode;
  }
  // Polls every 50 ms for `during`, or until the mode is `until`; the last mode seen.
  int pollFor(std::chrono::milliseconds during, int until = -1) {
    int mode = poll();
    for (auto deadline = Clock::now() + during; Clock::now() < deadline && mode != until;) {
      std::this_thread::sleep_for(50ms);
      mode = poll();
    }
    return mode;
  }
  std::chrono::duration<double> longest() const { return longest_; }
  MediaPlayer& player() { return player_; }
  OpticalDrive& drive() { return *drive_; }

 private:
  std::shared_ptr<OpticalDrive> drive_;
  MediaPlayer player_;
  Clock::duration longest_{};
};

class OpticalDriveNeverWaits : public ::testing::Test {
 protected:
  void SetUp() override {
    environment.set("XDG_RUNTIME_DIR", folder.path());  // a drive lock of this test's own
    makeDemoDisc(folder.path(), "--seconds 20,5 --name disc");
  }
  // The longest call this thread made on the device.
  static double longestCallOfThisThread(const EmulatedDrive& drive) {
    double longest = 0;
    for (const DriveCall& call : drive.log()) {
      if (call.thread == ::gettid()) longest = std::max(longest, call.duration);
    }
    return longest;
  }

  TempFolder folder;
  testing::ScopedEnvironment environment;
};

// Each situation a real drive puts the deck in; the panel polls, plays, pauses, stops and
// ejects through it, and is answered at once every time.
TEST_F(OpticalDriveNeverWaits, WhateverTheDriveIsDoing) {
  DriveTiming spinningUp, becomingReady, retrying;
  spinningUp.spinUp = 2s;
  becomingReady.becomingReady = 4s;
  retrying.failedRead = 700ms;
  const struct {
    const char* situation;
    std::function<void(EmulatedDrive&, const std::string& sheet)> before;  // before power-on
    std::function<void(EmulatedDrive&, Panel&)> during;
    int modeAfter;  // once the situation is over, within 8 s
  } cases[] = {
      {"a 2-s spin-up at start",
       [&](EmulatedDrive& d, const std::string& sheet) {
         d.setTiming(spinningUp);
         d.insertDisc(sheet);
         d.spinDown();
       },
       [](EmulatedDrive&, Panel& panel) {
         EXPECT_EQ(panel.poll(), MCI_MODE_OPEN);  // no disc yet, the drive spinning up
       },
       MCI_MODE_STOP},
      {"a disc going in, 4 s becoming ready",
       [&](EmulatedDrive& d, const std::string&) {
         d.setTiming(becomingReady);
         d.removeDisc();
         d.closeTray();
       },
       [&](EmulatedDrive& d, Panel& panel) {
         panel.pollFor(600ms);
         d.insertDisc(folder.file("disc.cue"));
         EXPECT_EQ(panel.pollFor(2s), MCI_MODE_OPEN);  // becoming ready: no disc yet
       },
       MCI_MODE_STOP},
      {"standby, then play",
       [&](EmulatedDrive& d, const std::string& sheet) {
         d.setTiming(spinningUp);
         d.insertDisc(sheet);
       },
       [](EmulatedDrive& d, Panel& panel) {
         ASSERT_EQ(panel.pollFor(5s, MCI_MODE_STOP), MCI_MODE_STOP);
         d.spinDown();
         panel.timed([](MediaPlayer& p) { p.play(); });
         EXPECT_EQ(panel.pollFor(1s), MCI_MODE_PLAY);
         panel.timed([](MediaPlayer& p) { p.stop(); });
       },
       MCI_MODE_STOP},
      {"retries of unreadable sectors",
       [&](EmulatedDrive& d, const std::string& sheet) {
         d.setTiming(retrying);
         d.makeUnreadable(10, 300);
         d.insertDisc(sheet);
       },
       [](EmulatedDrive&, Panel& panel) {
         ASSERT_EQ(panel.pollFor(5s, MCI_MODE_STOP), MCI_MODE_STOP);
         panel.timed([](MediaPlayer& p) { p.play(); });
         panel.pollFor(2s);
         panel.timed([](MediaPlayer& p) { p.pause(); });
         panel.timed([](MediaPlayer& p) { p.play(); });
         panel.pollFor(1s);
         panel.timed([](MediaPlayer& p) { p.stop(); });
       },
       MCI_MODE_STOP},
      {"eject during a read",
       [&](EmulatedDrive& d, const std::string& sheet) { d.insertDisc(sheet); },
       [](EmulatedDrive& d, Panel& panel) {
         ASSERT_EQ(panel.pollFor(5s, MCI_MODE_STOP), MCI_MODE_STOP);
         d.hang("READ_CD", 3s);
         panel.timed([](MediaPlayer& p) { p.play(); });
         std::this_thread::sleep_for(300ms);
         panel.timed([](MediaPlayer& p) { p.eject(); });
         EXPECT_EQ(panel.poll(), MCI_MODE_OPEN);
         d.hang("READ_CD", 0ms);
       },
       MCI_MODE_OPEN},
      {"the device gone", [&](EmulatedDrive& d, const std::string& sheet) { d.insertDisc(sheet); },
       [](EmulatedDrive& d, Panel& panel) {
         ASSERT_EQ(panel.pollFor(5s, MCI_MODE_STOP), MCI_MODE_STOP);
         panel.timed([](MediaPlayer& p) { p.play(); });
         panel.pollFor(500ms);
         d.unplug();
         panel.pollFor(1500ms);
         panel.timed([](MediaPlayer& p) { p.stop(); });
         panel.timed([](MediaPlayer& p) { p.eject(); });
       },
       -1},
      {"a command that hangs for 60 s",
       [&](EmulatedDrive& d, const std::string& sheet) { d.insertDisc(sheet); },
       [](EmulatedDrive& d, Panel& panel) {
         ASSERT_EQ(panel.pollFor(5s, MCI_MODE_STOP), MCI_MODE_STOP);
         d.hang("any", 60s);
         panel.timed([](MediaPlayer& p) { p.play(); });
         panel.pollFor(1s);
         panel.timed([](MediaPlayer& p) { p.pause(); });
         panel.timed([](MediaPlayer& p) { p.stop(); });
         panel.timed([](MediaPlayer& p) { p.eject(); });
         panel.pollFor(500ms);
       },
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    TempFolder world;
    EmulatedDrive situation(world.file("drive"), true);
    c.before(situation, folder.file("disc.cue"));
    Clock::time_point end;
    {
      Panel panel(std::make_shared<OpticalDrive>("/dev/sr0", makeSilentSink()));
      panel.timed([](MediaPlayer& p) { p.open(); });
      c.during(situation, panel);
      if (c.modeAfter >= 0) {
        EXPECT_EQ(panel.pollFor(8s, c.modeAfter), c.modeAfter);
      }
      EXPECT_LT(panel.longest().count(), 0.2) << "the panel waited on the drive";
      end = Clock::now();  // the player closes the drive and lets it go
    }
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - end).count(), 0.2);
    EXPECT_LT(longestCallOfThisThread(situation), 0.02)
        << "the panel's thread waited on the device";
  }
}

}  // namespace
}  // namespace tuvo::audio
