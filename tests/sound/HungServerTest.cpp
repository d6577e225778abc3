// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A sound server that stops answering (stopped by SIGSTOP, as a wedged or swapped-out server is;
// or a socket that takes connections and never answers) holds up nothing the user does: every
// click on the panel is answered at once, the window comes at once, End closes the program at
// once with its place and catalogue written, and once the server answers again the sound comes
// back where time has got to.
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <thread>

#include "sound/AnsweringServer.h"
#include "sound/HungServer.h"
#include "sound/SoundFixture.h"
#include "support/RunningProgram.h"
#include "support/XServer.h"

namespace tuvo::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The file the dynamic loader takes for a library's name on this machine; empty when none.
std::string libraryFile(const char* name) {
  void* library = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
  if (!library) return {};
  link_map* map = nullptr;
  std::string file;
  if (dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) {
    std::error_code error;
    file = std::filesystem::canonical(map->l_name, error).string();
  }
  dlclose(library);
  return file;
}

// Where the disc's tracks start (3, 30 and 3 s long), in sample frames.
constexpr long kTrackStarts[] = {0, 0, 3 * 44100, 33 * 44100};

class HungServerTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    if (IsSkipped()) return;
    makeDisc(folder, "--seconds 3,30,3 --address");
    server = testSoundServer();
    ASSERT_GT(server, 0) << "the test sound server's process is not known";
  }

  // Clicks a panel control and says how long the click took.
  static Clock::duration click(QWidget* control) {
    const auto began = Clock::now();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    return Clock::now() - began;
  }

  // Clicks each control in turn, the deck's poll running between them, and fails any click or
  // poll that was not answered within 20 ms.
  void clickAll(const std::vector<std::pair<const char*, QWidget*>>& controls) {
    for (const auto& [name, control] : controls) {
      EXPECT_LT(click(control), 20ms) << name << " waited";
      const auto began = Clock::now();
      clock.advance(1000);  // the deck's one-second poll asks the drive where play is
      EXPECT_LT(Clock::now() - began, 20ms) << "the poll after " << name << " waited";
      std::this_thread::sleep_for(100ms);
    }
  }

  // Reads the server's pipe until the sound of the disc comes, for up to `within`; the disc
  // sample frame then heard, or -1.
  long soundWithin(Clock::duration within) {
    for (const auto until = Clock::now() + within; Clock::now() < until;) {
      const long sampleFrame = lastSampleFrameIn(reader->available());
      if (sampleFrame >= 0) return sampleFrame;
      std::this_thread::sleep_for(5ms);
    }
    return -1;
  }

  // The sound once the stopped server is given back, as soundWithin. A server that died of its
  // stop is started again, as the desktop would, and the sound must come back from that one.
  long soundAgainWithin(Clock::duration within) {
    const long heard = soundWithin(within);
    if (heard >= 0 || stillRuns(server)) return heard;
    std::cerr << "tuvo32 tests: the test sound server died when it was given back; "
                 "starting it again\n";
    if (!restartTestServer()) return -1;
    server = testSoundServer();
    return soundWithin(within);
  }

  // Waits, up to `within`, until the deck's position moves on: play goes on.
  bool playsOn(Clock::duration within) {
    const long from = reportedSampleFrame();
    for (const auto until = Clock::now() + within; Clock::now() < until;) {
      std::this_thread::sleep_for(50ms);
      if (reportedSampleFrame() > from) return true;
    }
    return false;
  }

  // The position the deck reports, as a sample frame of the disc.
  long reportedSampleFrame() {
    const audio::TrackTime at = deck->position();
    if (at.track < 1 || at.track > 3) return -1;
    return kTrackStarts[at.track] + (at.wholeSeconds() * 75L + at.sectors) * 588L;
  }

  pid_t server = -1;
};

TEST_F(HungServerTest, AServerThatStopsAnsweringInPlayHoldsUpNoClickAndTheSoundComesBack) {
  openPanel(folder.file("disc.cue"),
            audio::makeSoundServerSink(diagnostics::standardError(), 250ms));
  playFrom(2, 0);
  ASSERT_GE(soundWithin(2s), 0) << "no sound before the server stopped";
  StoppedServer stopped(server);
  std::this_thread::sleep_for(300ms);
  clickAll({{"Pause", panel->pauseButton.widget()},
            {"Play (resume)", panel->playButton.widget()},
            {"Stop", panel->stopButton.widget()},
            {"Play", panel->playButton.widget()}});
  // Play goes on in time, silently, once the server has missed its deadline.
  ASSERT_TRUE(playsOn(6s)) << "play did not go on without the server";
  const long before = reportedSampleFrame();
  std::this_thread::sleep_for(1s);
  EXPECT_NEAR(double(reportedSampleFrame() - before) / 44100, 1.0, 0.25) << "time stood still";

  reader->drain();
  const auto answering = Clock::now();
  stopped.resume();
  const long heard = soundAgainWithin(2s);
  ASSERT_GE(heard, 0) << "no sound within 2 s of the server answering again";
  // Once the server's figures have settled after its stop, the position is the sample heard.
  std::this_thread::sleep_for(1500ms);
  reader->drain();
  std::this_thread::sleep_for(200ms);
  const long heardNow = lastSampleFrameIn(reader->available());
  const long reported = reportedSampleFrame();
  ASSERT_GE(heardNow, 0);
  EXPECT_LE(std::labs(heardNow - reported), 44100 / 10)
      << "heard " << heardNow << ", reported " << reported
      << "the sound came back elsewhere than where time has got to; "
      << std::chrono::duration<double>(Clock::now() - answering).count() << " s after";
  // The deck, its drive and its playback thread go at once.
  const auto end = Clock::now();
  panel.reset();
  deck.reset();
  EXPECT_LT(Clock::now() - end, 1s);
}

TEST_F(HungServerTest, AServerStoppedBeforeTheDeckStartsHoldsUpNothingAndIsHeardOnceItAnswers) {
  StoppedServer stopped(server);
  const auto opening = Clock::now();
  openPanel(folder.file("disc.cue"),
            audio::makeSoundServerSink(diagnostics::standardError(), 250ms));
  EXPECT_LT(Clock::now() - opening, 20ms + 1500ms) << "the deck waited to start";  // its clock
  clickAll({{"Play", panel->playButton.widget()},
            {"Pause", panel->pauseButton.widget()},
            {"Play (resume)", panel->playButton.widget()}});
  // No answer within the deadline: play goes on silently.
  ASSERT_TRUE(playsOn(6s)) << "play did not go on without the server";
  reader->drain();
  stopped.resume();
  EXPECT_GE(soundAgainWithin(2s), 0) << "no sound within 2 s of the server answering";
}

// On a system without the sound server's client library play goes on silently in real time, and
// says why once. The library is hidden by running this test again in a mount namespace of its
// own, where the library's file is empty.
TEST_F(HungServerTest, WithoutTheClientLibraryPlayGoesOnSilentlyAndSaysWhyOnce) {
  if (!std::getenv("TUVO_TEST_CLIENT_LIBRARY_HIDDEN")) {
    if (::geteuid() != 0 || std::system("unshare --mount true 2>/dev/null") != 0) {
      GTEST_SKIP() << "hiding a library takes a mount namespace of the test's own";
    }
    const std::string library = libraryFile("libpulse.so.0");
    ASSERT_FALSE(library.empty()) << "no libpulse.so.0 here";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "unshare --mount sh -c \"mount --bind /dev/null '" + library +
        "' && TUVO_TEST_CLIENT_LIBRARY_HIDDEN=1 exec '" + self +
        "' --gtest_filter=HungServerTest.WithoutTheClientLibraryPlayGoesOnSilentlyAndSaysWhyOnce\"";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return;
  }
  diagnostics::Collected said;
  openPanel(folder.file("disc.cue"), audio::makeSoundServerSink(said, 250ms));
  playFrom(2, 0);
  ASSERT_TRUE(playsOn(3s)) << "play did not go on without the library";
  const long before = reportedSampleFrame();
  std::this_thread::sleep_for(1s);
  EXPECT_NEAR(double(reportedSampleFrame() - before) / 44100, 1.0, 0.25) << "time stood still";
  EXPECT_LT(soundWithin(300ms), 0) << "sound reached the server";
  const std::string text = said.text();
  EXPECT_NE(text.find("no sound server answers (/"), std::string::npos) << text;
  EXPECT_NE(text.find("libpulse.so.0"), std::string::npos) << text;
  EXPECT_EQ(text.find("playing silently"), text.rfind("playing silently")) << "said twice";
}

// The real program, with the server stopped before it starts, stopped in play, or a socket
// that never answers in its place: the window comes at once, a click on Play is taken, and End
// (a logout's SIGTERM) closes the program within a second with its catalogue written.
TEST(HungServerProgram, TheWindowComesAndEndClosesAtOnceWhateverTheServerDoes) {
  XServer x;
  TUVO_REQUIRE_SERVER(x.running(), "no Xvfb and xdotool");
  TUVO_REQUIRE_SERVER(std::getenv("TUVO_TEST_PIPE"), "no test sound server");
  ASSERT_TRUE(aTestServerAnswers());
  const pid_t server = testSoundServer();
  ASSERT_GT(server, 0);
  TempFolder folder;
  makeDemoDisc(folder.path(), "--seconds 20,4 --name disc");
  constexpr int kPlayX = 106, kTransportY = 111;
  const struct {
    const char* situation;
    bool stopBeforeLaunch;
    bool stopInPlay;
    bool silentSocket;
  } cases[] = {
      {"stopped before launch", true, false, false},
      {"stopped in play", false, true, false},
      {"a socket that never answers", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    TempFolder run;
    SilentSocket silent(run.file("silent.socket"));
    ASSERT_TRUE(silent.ok());
    std::vector<std::string> environment = {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb",
                                            "TUVO_CDAUDIO=" + folder.file("disc.cue")};
    if (c.silentSocket) environment.push_back("PULSE_SERVER=unix:" + run.file("silent.socket"));
    if (const char* pulse = std::getenv("PULSE_SERVER"); pulse && !c.silentSocket) {
      environment.push_back(std::string("PULSE_SERVER=") + pulse);
    }
    std::unique_ptr<StoppedServer> stopped;
    if (c.stopBeforeLaunch) stopped = std::make_unique<StoppedServer>(server);
    const auto start = Clock::now();
    RunningProgram program(run, {"--catalogue", run.path()}, environment);
    const std::string window = x.windowOf(program.pid());
    ASSERT_FALSE(window.empty()) << program.errorsSoFar();
    EXPECT_LT(Clock::now() - start, 3s) << "the window waited for the sound server";
    std::this_thread::sleep_for(1500ms);  // the deck takes the disc up at its next poll
    ASSERT_TRUE(x.click(window, kPlayX, kTransportY));
    std::this_thread::sleep_for(500ms);
    if (c.stopInPlay) stopped = std::make_unique<StoppedServer>(server);
    std::this_thread::sleep_for(1s);
    const auto end = Clock::now();
    program.send(SIGTERM);
    Finished finished = program.wait(20s);
    EXPECT_LT(Clock::now() - end, 1s) << "the program waited for the sound server";
    EXPECT_EQ(finished.exitStatus, 0) << finished.err;
    EXPECT_EQ(readFile(run.file("TUVO.DAT")).rfind("[System]\r\nTop=", 0), 0u);
    stopped.reset();
  }
}

}  // namespace
}  // namespace tuvo::testing
