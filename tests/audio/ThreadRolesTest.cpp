// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What belongs to one thread is called from that thread only: a call from another stops the
// program at once, naming whose it was, rather than racing on.
#include <gtest/gtest.h>

#include <thread>

#include "audio/sound/AudioSink.h"
#include "audio/sound/PlaybackThread.h"
#include "audio/transport/SimulatedDrive.h"
#include "platform/time/Clock.h"

namespace tuvo::audio {
namespace {

#if defined(TUVO_CHECK_THREADS)

// Runs `call` on a thread of its own and waits for it.
template <typename Call>
void onAnotherThread(Call call) {
  std::thread(call).join();
}

TEST(ThreadRolesDeathTest, TheDecksCallsFromAnotherThreadStopTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const DiscLayout disc = DiscLayout::fromLengths({750, 750});
  const struct {
    const char* what;
    void (*wrongCall)(const DiscLayout&);
    const char* role;
  } cases[] = {
      {"a drive asked for its mode",
       [](const DiscLayout& layout) {
         timing::ManualClock clock;
         SimulatedDrive drive(clock);
         drive.insertDisc(layout);
         drive.mode();
         onAnotherThread([&] { drive.mode(); });
       },
       "the deck's side of a drive"},
      {"play asked where it stands",
       [](const DiscLayout& layout) {
         PlaybackThread playback(makeSilentSink(),
                                 [](long, int, std::int16_t*) { return SectorRead::Failed; });
         playback.play(layout, 150);
         onAnotherThread([&] { playback.positionInSectors(); });
       },
       "the deck's side of play"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEATH(c.wrongCall(disc), c.role);
  }
}

#else

TEST(ThreadRolesTest, CheckedOnlyInTheDevelopersBuilds) {
  GTEST_SKIP() << "built without TUVO_CHECK_THREADS";
}

#endif

}  // namespace
}  // namespace tuvo::audio
