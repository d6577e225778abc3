// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player as the desktop's media controls see it: its state as a MediaTargetView, its
// operations as the panel's buttons. Raising the panel and quitting are the application's to do.

#include <functional>

#include "desktop/MediaTarget.h"
#include "player/Player.h"

namespace tuvo::desktop {

class PlayerMediaTarget : public MediaTarget {
 public:
  PlayerMediaTarget(player::Player& player, std::function<void()> raisePanel,
                    std::function<void()> quitPlayer);
  ~PlayerMediaTarget() override;
  PlayerMediaTarget(const PlayerMediaTarget&) = delete;
  PlayerMediaTarget& operator=(const PlayerMediaTarget&) = delete;

  // Called after every change of the player, for the properties to be announced.
  std::function<void()> onChanged;

  MediaTargetView view() override;
  std::int64_t positionUs() override;
  void play() override { player_.pressPlay(); }
  void pause() override { player_.pressPause(); }
  void stop() override { player_.pressStop(); }
  void next() override { player_.pressNext(); }
  void previous() override { player_.pressPrevious(); }
  void seekTo(std::int64_t positionUs) override;
  void setRepeat(bool track, bool all) override;
  void setShuffle(bool on) override;
  void raise() override { raisePanel_(); }
  void quit() override { quitPlayer_(); }

 private:
  player::Player& player_;
  std::function<void()> raisePanel_;
  std::function<void()> quitPlayer_;
  int observation_ = -1;
};

}  // namespace tuvo::desktop
