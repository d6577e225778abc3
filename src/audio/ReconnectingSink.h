// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sound server as the desktop has it: it may be missing at start, restart on an update, or
// go away when the user switches outputs. Play keeps real time through all of it: silently
// while no server answers, with one line on standard error each time the sound goes or comes
// back, and on the server again, at the position time has reached, once one answers.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "audio/AudioSink.h"

namespace tuvo::audio {

class ReconnectingSink : public AudioSink {
 public:
  // connect gives a sink of the server, or nothing and why not.
  using Connect = std::function<std::unique_ptr<AudioSink>(std::string& whyNot)>;
  explicit ReconnectingSink(Connect connect,
                            std::chrono::milliseconds retryEvery = std::chrono::seconds(1));

  std::size_t write(const std::int16_t* frames, std::size_t count,
                    const std::atomic<bool>& abort) override;
  std::int64_t discard() override;
  void finish() override;
  std::int64_t heardFrames() override;
  std::int64_t takenFrames() override;

  bool onServer();

 private:
  std::shared_ptr<AudioSink> current();
  void fallBackToSilence(const std::atomic<bool>& abort);
  void tryServer();

  Connect connect_;
  std::chrono::milliseconds retryEvery_;
  std::chrono::steady_clock::time_point lastTry_;
  std::mutex mutex_;                 // the sink in use and what earlier ones heard
  std::shared_ptr<AudioSink> sink_;  // the server's, or the silent one
  bool onServer_ = false;
  std::int64_t heardBefore_ = 0;  // by the sinks of this run that were replaced
};

}  // namespace tuvo::audio
