// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the player tells its observers: one change after each operation and each tick, also when
// the operation ends in an error; a seek before the change it causes.
#include <sys/stat.h>

#include "platform/text/Cp932.h"
#include "support/PlayerFixture.h"

namespace tuvo::testing {
namespace {

class PlayerEventsTest : public PlayerFixture {
 protected:
  void SetUp() override {
    insertDiscOfSeconds({30, 30, 30});
    start();
    deck->observe([this](player::PlayerEvent event) { heard.push_back(event); });
  }
  std::vector<player::PlayerEvent> heard;
};

using Event = player::PlayerEvent;

TEST_F(PlayerEventsTest, OneChangeAfterEachOperationAndEachTickThatChangedSomething) {
  // A poll of a stopped drive changes nothing and tells nobody; then the greeting ends and
  // track 1 is selected.
  advance(1500);
  EXPECT_EQ(heard, (std::vector<Event>{Event::Changed}));
  heard.clear();
  advance(3000);  // three polls of a stopped drive
  EXPECT_TRUE(heard.empty());
  heard.clear();
  deck->pressAutoPlay();
  deck->pressPlay();
  EXPECT_EQ(heard, (std::vector<Event>{Event::Changed, Event::Changed}));
  heard.clear();
  advance(1000);  // one poll
  EXPECT_EQ(heard, (std::vector<Event>{Event::Changed}));
}

TEST_F(PlayerEventsTest, AFailedOperationStillShowsWhatItDidBeforeTheError) {
  advance(1500);
  deck->pressPlay();
  writeFile(folder.file("TUVO.DA2"), "");
  chmod(folder.file("TUVO.DA2").c_str(), 0444);
  heard.clear();
  guarded([this] { deck->storeMark(); });
  EXPECT_EQ(heard, (std::vector<Event>{Event::Changed}));
  EXPECT_EQ(deck->titleLine(), "- MARKED -");
  EXPECT_EQ(errors(),
            std::vector<std::string>{folder.file("TUVO.DA2") + sjis(" に書き込めません")});
}

TEST_F(PlayerEventsTest, SeeksAreToldBeforeTheirChange) {
  advance(1500);
  deck->pressPlay();
  advance(2000);
  heard.clear();
  deck->seekAsSliderEnd(10);
  EXPECT_EQ(heard, (std::vector<Event>{Event::Seeked, Event::Changed}));
  heard.clear();
  deck->jumpToMarkFromPlay();  // no mark: from the track's start
  EXPECT_EQ(heard, (std::vector<Event>{Event::Seeked, Event::Changed}));
  heard.clear();
  deck->pressStop();
  deck->seekAsSliderEnd(10);  // stopped: the slider does not seek
  EXPECT_EQ(heard, (std::vector<Event>{Event::Changed, Event::Changed}));
}

}  // namespace
}  // namespace tuvo::testing
