// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real program on a CD drive, as a user meets it: its window on an X server, the emulated
// drive preloaded under libcdio's own driver, the mouse on the panel and the sound on the test
// sound server; and its command line's look-up of the drive's disc.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

#include "drive/EmulatedDrive.h"
#include "sound/AnsweringServer.h"
#include "sound/PipeReader.h"
#include "support/CdTextPacks.h"
#include "support/DemoDisc.h"
#include "support/RequiredServer.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "support/XServer.h"

namespace tuvo::testing {
namespace {

using namespace std::chrono_literals;
using emulated::DriveCall;
using emulated::EmulatedDrive;

// Where the panel has its Play and Eject buttons.
constexpr int kPlayX = 106, kEjectX = 226, kTransportY = 111;

// What reaches the sink named on the test's sound server, recorded from its monitor by parecord
// as it comes, for as long as the recording lives.
class SinkRecording {
 public:
  explicit SinkRecording(const std::string& sink) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    const std::string device = "--device=" + sink + ".monitor";
    const char* argv[] = {"parecord",     "--raw",        "--format=s16le",
                          "--rate=44100", "--channels=2", "--latency-msec=20",
                          device.c_str(), nullptr};
    if (posix_spawnp(&pid_, "parecord", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    reader_ = std::make_unique<PipeReader>(ends[0]);
  }
  ~SinkRecording() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  SinkRecording(const SinkRecording&) = delete;
  SinkRecording& operator=(const SinkRecording&) = delete;

  bool ok() const { return pid_ > 0 && reader_ && reader_->ok(); }
  PipeReader& reader() { return *reader_; }

 private:
  pid_t pid_ = -1;
  std::unique_ptr<PipeReader> reader_;
};

// Waits up to `within` for a logged call that satisfies `wanted`.
template <typename Wanted>
bool logged(const EmulatedDrive& drive, Wanted wanted, std::chrono::seconds within) {
  for (auto deadline = std::chrono::steady_clock::now() + within;
       std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(50ms)) {
    for (const DriveCall& call : drive.log()) {
      if (wanted(call)) return true;
    }
  }
  return false;
}

// The real program on the emulated drive, playing into the test run's sound server.
class ProgramOnDriveTest : public ::testing::Test {
 protected:
  // Starts the program on a drive holding a disc of these track lengths (seconds) and waits
  // until the deck has taken the disc up.
  void startWithDisc(const std::string& seconds) {
    const char* pipe = std::getenv("TUVO_TEST_PIPE");
    TUVO_REQUIRE_SERVER(pipe, "no test sound server");
    ASSERT_TRUE(aTestServerAnswers());
    TUVO_REQUIRE_SERVER(x.running(), "no Xvfb and xdotool");
    if (onPipeWire()) {
      recording = std::make_unique<SinkRecording>(kHeardSink);
      ASSERT_TRUE(recording->ok());
      reader = &recording->reader();
    } else {
      pipeReader = std::make_unique<PipeReader>(pipe);
      ASSERT_TRUE(pipeReader->ok());
      reader = pipeReader.get();
    }
    makeDemoDisc(folder.path(), "--seconds " + seconds + " --address --name disc");
    drive = std::make_unique<EmulatedDrive>(folder.file("drive"), false);
    drive->insertDisc(folder.file("disc.cue"));
    std::vector<std::string> environment = drive->programEnvironment();
    environment.insert(environment.end(),
                       {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", "TUVO_CDAUDIO=/dev/sr0"});
    if (onPipeWire()) environment.push_back(std::string("PULSE_SINK=") + kHeardSink);
    program = std::make_unique<RunningProgram>(
        folder, std::vector<std::string>{"--catalogue", folder.path()}, environment);
    window = x.windowOf(program->pid());
    ASSERT_FALSE(window.empty()) << program->errorsSoFar();
    // The disc loads: its table of contents is read to the lead-out.
    ASSERT_TRUE(logged(
        *drive,
        [](const DriveCall& call) {
          return call.call == "ioctl CDROMREADTOCENTRY" && call.detail == "track 170" &&
                 call.result == "0";
        },
        10s))
        << program->errorsSoFar();
    // The deck takes it up at its next one-second poll.
    std::this_thread::sleep_for(1500ms);
  }

  // On PipeWire the sound is heard from a null sink's monitor: the session's pipe sink now and
  // then loses the first two cycles of its graph (2048 sample frames) that it is given, where
  // the null sink hands on every frame from the first.
  static constexpr const char* kHeardSink = "tuvo_null";

  // Clicks Play while what reaches the sink is read. A pipe nobody reads fills within 0.4 s (a
  // sink that is not yet asleep writes silence into it), and what does not fit is dropped (by
  // PipeWire's recording; PulseAudio's pipe sink waits): the first cycles of the sound would be
  // lost in the test, never reaching it, while the clicking program runs.
  std::string clickPlayAndHear(std::size_t bytes) {
    reader->drain();
    auto clicked =
        std::async(std::launch::async, [&] { return x.click(window, kPlayX, kTransportY); });
    std::string heard = reader->readFrom(addressBytes(0, 1024), bytes, 20 * kBytesPerSecond);
    EXPECT_TRUE(clicked.get());
    return heard;
  }

  XServer x;
  TempFolder folder;
  std::unique_ptr<PipeReader> pipeReader;    // PulseAudio's pipe sink
  std::unique_ptr<SinkRecording> recording;  // PipeWire's null sink
  PipeReader* reader = nullptr;              // the one of them in use
  std::unique_ptr<EmulatedDrive> drive;
  std::unique_ptr<RunningProgram> program;
  std::string window;
};

TEST_F(ProgramOnDriveTest, TheDiscLoadsPlaysBitExactAndEjects) {
  startWithDisc("3,4,3");
  if (IsSkipped() || HasFatalFailure()) return;
  std::string heard = clickPlayAndHear(2 * 44100 * 4);
  ASSERT_FALSE(heard.empty()) << "no sound from the disc's first sample frame on; the first heard: "
                              << reader->firstSampleFrameSearched();
  EXPECT_TRUE(heard == addressBytes(0, 2 * 44100)) << "the samples heard are not the disc's";

  ASSERT_TRUE(x.click(window, kEjectX, kTransportY));
  EXPECT_TRUE(logged(
      *drive,
      [](const DriveCall& call) {
        bool ejects = call.call == "ioctl CDROMEJECT" ||
                      (call.call == "ioctl CDROM_SEND_PACKET START_STOP_UNIT" &&
                       call.detail.find("loej") != std::string::npos);
        return ejects && call.result == "0";
      },
      10s))
      << "the tray did not open";
  // Eject again closes the tray, and the disc is read again to its lead-out.
  auto leadOutReads = [this] {
    std::size_t reads = 0;
    for (const DriveCall& call : drive->log()) {
      reads += call.call == "ioctl CDROMREADTOCENTRY" && call.detail == "track 170" &&
               call.result == "0";
    }
    return reads;
  };
  std::this_thread::sleep_for(1500ms);  // the deck's next poll sees the tray open
  const std::size_t readsBefore = leadOutReads();
  ASSERT_TRUE(x.click(window, kEjectX, kTransportY));
  EXPECT_TRUE(logged(
      *drive,
      [](const DriveCall& call) {
        return call.call == "ioctl CDROMCLOSETRAY" && call.result == "0";
      },
      10s))
      << "the tray did not close";
  bool readAgain = false;
  for (auto deadline = std::chrono::steady_clock::now() + 10s;
       !readAgain && std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(50ms))
    readAgain = leadOutReads() > readsBefore;
  EXPECT_TRUE(readAgain) << "the disc was not read again";

  program->send(SIGTERM);
  Finished finished = program->wait(20s);
  EXPECT_EQ(finished.exitStatus, 0) << finished.err;
}

// End while the disc plays into the sound server (a logout's SIGTERM) closes the program at once.
TEST_F(ProgramOnDriveTest, EndWhilePlayingClosesAtOnce) {
  startWithDisc("20,4");
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_FALSE(clickPlayAndHear(kBytesPerSecond).empty()) << "no sound from the disc";
  const auto end = std::chrono::steady_clock::now();
  program->send(SIGTERM);
  Finished finished = program->wait(20s);
  EXPECT_LT(std::chrono::steady_clock::now() - end, 500ms);
  EXPECT_EQ(finished.exitStatus, 0) << finished.err;
}

// The longest call the program's main thread (its window's) made on the drive.
double longestCallOfMainThread(const EmulatedDrive& drive, pid_t program) {
  double longest = 0;
  for (const DriveCall& call : drive.log()) {
    if (call.thread == program) longest = std::max(longest, call.duration);
  }
  return longest;
}

// A drive that takes ten seconds to spin up holds up neither the window nor the program's end;
// nor does a read that hangs for a minute: End (a logout's SIGTERM) still closes the program at
// once, with its place and catalogue written.
TEST(ProgramOnEmulatedDrive, TheWindowComesAndGoesAtOnceWhateverTheDriveDoes) {
  XServer x;
  TUVO_REQUIRE_SERVER(x.running(), "no Xvfb and xdotool");
  TempFolder folder;
  makeDemoDisc(folder.path(), "--seconds 20,4 --name disc");
  const struct {
    const char* situation;
    std::function<void(EmulatedDrive&)> before;
    std::function<void(EmulatedDrive&, XServer&, const std::string& window)> during;
  } cases[] = {
      {"a 10-s spin-up",
       [](EmulatedDrive& drive) {
         emulated::DriveTiming timing;
         timing.spinUp = 10s;
         drive.setTiming(timing);
         drive.spinDown();
       },
       [](EmulatedDrive&, XServer&, const std::string&) {}},
      {"a read that hangs for a minute", [](EmulatedDrive&) {},
       [](EmulatedDrive& drive, XServer& x, const std::string& window) {
         std::this_thread::sleep_for(1500ms);  // the disc loads at the next poll
         drive.hang("READ_CD", 60s);
         x.click(window, kPlayX, kTransportY);
         std::this_thread::sleep_for(500ms);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    TempFolder run;
    EmulatedDrive drive(run.file("drive"), false);
    drive.insertDisc(folder.file("disc.cue"));
    c.before(drive);
    std::vector<std::string> environment = drive.programEnvironment();
    environment.insert(environment.end(), {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb",
                                           "TUVO_CDAUDIO=/dev/sr0", "PULSE_SERVER=/nowhere"});
    auto start = std::chrono::steady_clock::now();
    RunningProgram program(run, {"--catalogue", run.path()}, environment);
    std::string window = x.windowOf(program.pid());
    ASSERT_FALSE(window.empty()) << program.errorsSoFar();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "the window waited for the drive";
    c.during(drive, x, window);
    auto end = std::chrono::steady_clock::now();
    program.send(SIGTERM);
    Finished finished = program.wait(20s);
    EXPECT_LT(std::chrono::steady_clock::now() - end, 1s) << "the program waited for the drive";
    EXPECT_EQ(finished.exitStatus, 0) << finished.err;
    EXPECT_EQ(readFile(run.file("TUVO.DAT")).rfind("[System]\r\nTop=", 0), 0u);
    EXPECT_LT(longestCallOfMainThread(drive, program.pid()), 0.02);
  }
}

// A command line that looks a drive's disc up waits for the drive to be ready, and finds the
// disc's CD-Text in its packs.
TEST(ProgramOnEmulatedDrive, LookupWaitsForTheDriveAndReadsTheDiscsCdText) {
  TempFolder folder;
  makeDemoDisc(folder.path(), "--seconds 3,4 --name disc");
  PackWriter writer;
  writer.block(0, 0x00, 0x09, {"Packed Album", "One", "Two"}, {"Pack Band", "", ""});
  const std::vector<std::uint8_t> packs = writer.bytes(true);
  writeFile(folder.file("packs.bin"), std::string(packs.begin(), packs.end()));
  EmulatedDrive drive(folder.file("drive"), false);
  emulated::DriveTiming timing;
  timing.becomingReady = 1500ms;
  drive.setTiming(timing);
  drive.setCdTextPacks(folder.file("packs.bin"));
  drive.insertDisc(folder.file("disc.cue"));
  std::vector<std::string> environment = drive.programEnvironment();
  environment.insert(environment.end(), {"DISPLAY", "QT_QPA_PLATFORM"});
  Finished looked = RunningProgram(folder, {"--lookup", "/dev/sr0"}, environment).wait(30s);
  EXPECT_EQ(looked.exitStatus, 0) << looked.err << looked.out;
  EXPECT_NE(looked.out.find("title: Packed Album\n  artist: Pack Band\n  01 One\n  02 Two\n"),
            std::string::npos)
      << looked.out;
}

}  // namespace
}  // namespace tuvo::testing
