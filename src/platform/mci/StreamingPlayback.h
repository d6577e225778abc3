#pragma once
// Play by reading the disc's audio sectors on a worker thread into an audio sink. The position
// is what the listener hears (frames handed to the sink minus what it still holds), not what
// was read ahead. Play runs on through track boundaries without a gap, skips data tracks, and
// ends at the end of the disc.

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
  void stopWorker();
  void work(DiscLayout disc, long from);

  std::unique_ptr<AudioSink> sink_;
  std::mutex readerMutex_;
  SectorReader reader_;
  std::thread worker_;
  std::atomic<bool> abort_{false};
  std::atomic<bool> finished_{false};
  std::atomic<std::int64_t> written_{0};  // stereo frames handed to the sink since play
  std::optional<DiscLayout> disc_;
  long from_ = 0;
  long frozen_ = 0;
  bool running_ = false;
  bool paused_ = false;
  bool reportedReadError_ = false;
};

}  // namespace tuvo::mci
