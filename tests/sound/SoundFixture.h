// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The panel over a disc image played into the test run's sound server, whose pipe sink hands on
// what it plays, read by the test as it comes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "audio/drives/ImageDrive.h"
#include "audio/sound/AudioSink.h"
#include "catalogue/Catalogue.h"
#include "platform/time/Clock.h"
#include "player/Player.h"
#include "sound/AnsweringServer.h"
#include "sound/PipeReader.h"
#include "support/DemoDisc.h"
#include "support/RequiredServer.h"
#include "support/TempFolder.h"
#include "views/panel/DeckPanel.h"

namespace tuvo::testing {

class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* pipe = std::getenv("TUVO_TEST_PIPE");
    TUVO_REQUIRE_SERVER(pipe, "no test sound server");
    ASSERT_TRUE(aTestServerAnswers());
    reader = std::make_unique<PipeReader>(pipe);
    ASSERT_TRUE(reader->ok());
  }
  void TearDown() override {
    if (deck) deck->pressStop();
    panel.reset();
    deck.reset();
  }
  // Makes disc.cue in folder with make_demo_disc and these further arguments.
  static void makeDisc(const TempFolder& folder, const std::string& arguments) {
    makeDemoDisc(folder.path(), "--name disc " + arguments);
  }
  // Plays track `track` from `seconds` into it, as the dialog's track list and the slider do.
  void playFrom(int track, int seconds) {
    deck->chooseTrackLine(track - 1);
    if (seconds > 0) deck->seekAsSliderEnd(seconds);
  }
  // The panel over the image, powered on and loaded, with the pipe drained of what came before.
  void openPanel(const std::string& image, std::unique_ptr<audio::AudioSink> sink) {
    ASSERT_TRUE(sink);
    panel.reset();
    deck.reset();
    deck = std::make_unique<player::Player>(
        clock,
        std::make_unique<audio::CdAudioDevice>(
            std::make_shared<audio::ImageDrive>(image, std::move(sink))),
        files, nullptr, diagnostics::standardError());
    panel = std::make_unique<views::DeckPanel>(*deck);
    deck->start();
    panel->window.show();
    clock.advance(1500);
    reader->drain();
  }

  TempFolder folder;
  timing::ManualClock clock;
  std::unique_ptr<PipeReader> reader;
  tuvo::catalogue::Catalogue files{folder.path() + "/"};
  std::unique_ptr<player::Player> deck;
  std::unique_ptr<views::DeckPanel> panel;
};

}  // namespace tuvo::testing
