#pragma once
// Play by reading the disc's audio sectors on a worker thread into an audio sink. The position
// is the sample the listener hears now, as the sink counts it, not what was read ahead. Play runs
// on through track boundaries without a gap, skips data tracks, and ends at the end of the disc. A
// pause drops what the sink holds unheard and remembers the exact sample heard last, so play goes
// on from the next one: nothing lost, nothing repeated.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/mci/AudioSink.h"
#include "platform/mci/DiscDrive.h"

namespace tuvo::mci {

// Reads count sectors of audio from the absolute frame on into out (count x 2352 bytes).
using SectorReader = std::function<bool(long frame, int count, std::int16_t* out)>;

class StreamingPlayback : public PlaybackEngine {
 public:
  StreamingPlayback(std::unique_ptr<AudioSink> sink, SectorReader reader);
  ~StreamingPlayback() override;

  void play(const DiscLayout& disc, long from) override;
  void pause() override;
  void resume() override;
  void stop() override;
  long position() override;
  bool running() override;
  bool paused() override { return running() && paused_; }

  void setReader(SectorReader reader);

 private:
  // Where a run of play starts: a frame, and how many samples of it were heard already.
  struct Origin {
    long frame = 0;
    int skip = 0;
  };
  void startRun(Origin origin);
  std::int64_t stopRun();  // the frames of the run that were heard
  Origin originAfter(std::int64_t heardFrames) const;
  void work(DiscLayout disc, Origin origin);

  std::unique_ptr<AudioSink> sink_;
  std::mutex readerMutex_;
  SectorReader reader_;
  std::thread worker_;
  std::atomic<bool> abort_{false};
  std::atomic<bool> finished_{false};
  std::atomic<std::int64_t> written_{0};  // stereo frames the sink took in this run
  std::optional<DiscLayout> disc_;
  Origin origin_;
  long frozen_ = 0;
  bool running_ = false;
  bool paused_ = false;
  bool reportedReadError_ = false;
};

}  // namespace tuvo::mci
