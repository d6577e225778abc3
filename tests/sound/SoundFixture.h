#pragma once
// The panel over a disc image played into the test run's sound server, whose pipe sink hands on
// what it plays, read by the test as it comes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/mci/AudioSink.h"
#include "platform/mci/CdioDrive.h"
#include "sound/PipeReader.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* pipe = std::getenv("TUVO_TEST_PIPE");
    if (!pipe) GTEST_SKIP() << "no test sound server (scripts/test starts one)";
    reader = std::make_unique<PipeReader>(pipe);
    ASSERT_TRUE(reader->ok());
  }
  void TearDown() override {
    if (main) main->MediaPlayer1.Stop();
  }
  // Makes disc.cue in folder with make_demo_disc and these further arguments.
  static void makeDisc(const TempFolder& folder, const std::string& arguments) {
    std::string command = std::string(TUVO_BINARY_DIR "/make_demo_disc '") + folder.path() +
                          "' --name disc " + arguments + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // The panel over the image, powered on and loaded, with the pipe drained of what came before.
  void openPanel(const std::string& image, std::unique_ptr<mci::AudioSink> sink) {
    ASSERT_TRUE(sink);
    main = std::make_unique<TfrmMain>(
        clock, std::make_shared<mci::CdioDrive>(image, std::move(sink)), folder.path() + "/");
    main->frmMain.show();
    clock.advance(1500);
    reader->drain();
  }

  TempFolder folder;
  timing::ManualClock clock;
  std::unique_ptr<PipeReader> reader;
  std::unique_ptr<TfrmMain> main;
};

}  // namespace tuvo::testing
