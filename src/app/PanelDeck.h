#pragma once
// The deck for the desktop's media controls, over the main window: its buttons pressed with
// their own rules, its state read as the panel holds it.

#include "app/Main.h"
#include "desktop/Deck.h"

class PanelDeck : public desktop::Deck {
 public:
  explicit PanelDeck(TfrmMain& main);
  ~PanelDeck() override;
  PanelDeck(const PanelDeck&) = delete;
  PanelDeck& operator=(const PanelDeck&) = delete;

  desktop::DeckView view() override;
  std::int64_t positionUs() override;
  void play() override;
  void pause() override;
  void stop() override;
  void next() override;
  void previous() override;
  void seekTo(std::int64_t positionUs) override;
  void setRepeat(bool track, bool all) override;
  void setShuffle(bool on) override;
  void raise() override;
  void quit() override;

 private:
  TfrmMain& main_;
};
