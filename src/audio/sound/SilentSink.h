// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sink that plays nothing and keeps real time: each sample frame is heard as the time for it
// passes. It takes a little ahead of the clock, as a device's buffer would, and holds what it took
// and has not yet "played", so that a sound server that answers again can play that instead.

#include <vector>

#include "audio/sound/AudioSink.h"

namespace tuvo::audio {

class SilentSink : public AudioSink {
 public:
  // How far ahead of the clock it takes sample frames.
  static constexpr std::int64_t kAheadSampleFrames = kSampleRate / 2;

  std::size_t room() override;
  // Takes any count, even beyond room(): time passes for all of it.
  void write(const std::int16_t* sampleFrames, std::size_t count) override;
  std::int64_t discard() override;
  std::int64_t heardSampleFrames() override { return heardAt(Clock::now()); }
  std::int64_t takenSampleFrames() override {
    playbackSide_.plays();
    return taken_;
  }
  bool sounding() override {
    playbackSide_.plays();
    return heardSampleFrames() < taken_;
  }
  std::optional<Clock::time_point> nextLook() override;

  // Ends the run like discard (heard: what discard returns), and gives back the sample frames taken
  // and not yet heard.
  struct Rest {
    std::int64_t heard = 0;
    std::vector<std::int16_t> unheard;
  };
  Rest takeBackUnheard();

 private:
  std::int64_t heardAt(Clock::time_point now) const;
  Clock::time_point whenHeard(std::int64_t sampleFrames) const;

  // The clock runs while there is something to play: sample frames heard by `since` were
  // heardBase_.
  std::int64_t heardBase_ TUVO_GUARDED_BY(playbackSide_) = 0;
  Clock::time_point since_ TUVO_GUARDED_BY(playbackSide_){};
  std::int64_t taken_ TUVO_GUARDED_BY(playbackSide_) = 0;
  std::vector<std::int16_t> unheard_
      TUVO_GUARDED_BY(playbackSide_);  // the sample frames taken, from the first not yet heard on
  std::int64_t unheardFrom_ TUVO_GUARDED_BY(playbackSide_) =
      0;  // the run's sample frame at unheard_'s start
};

}  // namespace tuvo::audio
