// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player: the deck's whole state and its rules, without a window. The panel and the options
// dialog draw what it holds and call its operations for the user's input; the desktop's media
// controls do the same over D-Bus. After every operation (and every tick of its timers) it tells
// its observers, once, that something changed.
//
// Operations live in the file of their subject:
//   Player.cpp        life: start, close, observers, reading the catalogue's settings
//   Power.cpp         power, the drive's poll, loading and ejecting discs
//   Transport.cpp     play, pause, stop, previous/next, the slider
//   PlayOrder.cpp     the five modes, program play, shuffle and what plays next
//   Marks.cpp         one position mark per track
//   Display.cpp       the selected track, the time display, the title line and its messages,
//                     the track buttons, the title sets
//   Options.cpp       the options dialog: open, close, its pages, the lines chosen
//   TitleEditing.cpp  the title editor and the title sets
//   LookedUpTitles.cpp  titles looked up for the disc
//   ProgramEditing.cpp  the program editor

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/device/CdAudioDevice.h"
#include "audio/disc/DiscTime.h"
#include "catalogue/Catalogue.h"
#include "catalogue/DiscEntry.h"
#include "metadata/DiscTitles.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/ini/PrivateProfile.h"
#include "platform/time/Clock.h"
#include "platform/time/Steps.h"
#include "platform/time/Timer.h"
#include "player/DeckState.h"
#include "player/OptionsEditor.h"
#include "player/PlayOrder.h"
#include "player/ProgramDraft.h"
#include "player/TitleLineMessages.h"

namespace tuvo::metadata {
class TitleLookup;
struct LookupResult;
struct LookupSettings;
}  // namespace tuvo::metadata

namespace tuvo::player {

class Player {
 public:
  // The clock, the CD audio device over its drive and the title lookup come from the program,
  // which makes them for the machine it runs on (a test's device keeps a log of its commands).
  // Without a title lookup (nullptr) the player looks nothing up. Problems it meets on its own
  // go to the reporter.
  Player(tuvo::timing::Clock& clock, std::unique_ptr<tuvo::audio::CdAudioDevice> device,
         catalogue::Catalogue& catalogue, metadata::TitleLookup* titleLookup,
         diagnostics::Reporter& reporter);
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  using Observer = std::function<void(PlayerEvent)>;
  // Returns a number to stop observing with.
  int observe(Observer observer);
  void stopObserving(int id);

  // ---- Life ----
  // The window's stored place (-1 when none is stored).
  int storedTop();
  int storedLeft();
  // Switches the power on, as the deck does when it starts.
  void start();
  // Where the deck's window stands: its outer sector's top-left corner.
  struct WindowPlace {
    int top = 0;
    int left = 0;
  };
  // Stops and closes the drive when the power is on, and stores the window's place when the
  // window system could tell it (a place stored before is kept otherwise).
  void close(std::optional<WindowPlace> place);

  // ---- The buttons of the panel ----
  void pressPower();
  void pressStayOnTop();
  void pressVersion();
  void pressEject();
  void pressPlay();
  void pressPause();
  void pressStop();
  void pressNext() { step(+1, false); }
  void pressPrevious() { step(-1, false); }
  void markJumpNext() { step(+1, true); }      // the right button on next
  void markJumpPrevious() { step(-1, true); }  // the right button on previous
  void storeMark();                            // the right button on stop
  void jumpToMarkFromPlay();                   // the right button on play
  void pressRepeatTrack();
  void pressRepeatAll();
  void pressProgram();
  void pressShuffle();
  void pressAutoPlay();
  void pressOptions();
  // The slider: every user move and the end of each move.
  void moveSlider(int position, bool endOfMove);
  // A seek from elsewhere, as a move of the slider that ends there.
  void seekAsSliderEnd(int seconds);
  // The time display: elapsed or remaining.
  void toggleTimeDisplay();
  // The title line: switches the title set while the dialog allows it.
  void switchTitleSetFromPanel();
  // Track button k (1 to 20) under the mouse.
  void hoverTrackButton(int k);
  void pressTrackButton(int k, bool rightButton);
  void clickTrackButton(int k);
  void releaseTrackButton(int k);

  // ---- The options dialog ----
  void closeOptions();
  void showOptionsPage(OptionsPage page);
  void enterEntryList();  // one of the three lists takes the focus: nothing is chosen
  void chooseTitleLine() { chooseEntry({ChosenEntry::List::Title, 0}); }
  void chooseArtistLine() { chooseEntry({ChosenEntry::List::Artist, 0}); }
  void chooseTrackLine(int line);
  void editTitleText(const std::string& text) { options_.type(text); }
  // "登録" of the title editor: the text typed, already known to be code page 932.
  void storeTitleText(const std::string& text);
  void chooseTitleSet(int set);
  // Looks the disc's titles up; false when no disc is loaded. onResult runs once when done.
  bool lookUpTitles(std::function<void(const metadata::LookupResult&)> onResult);
  // A looked-up candidate put into the title set in force, one text an entry (the set's
  // numbering, code page 932; "" keeps what is there). Only "登録" stores it.
  void fillLookedUpTitles(const std::vector<std::string>& entries);
  void dropLookedUpTitles();
  // The program editor.
  void chooseProgramStep(int line);
  void giveBackProgramStep();  // a double click on a step, "←"
  void moveProgramStepUp();
  void moveProgramStepDown();
  void clearProgramDraft();
  void storeProgramDraft();

  // ---- State ----
  bool powerOn() const { return powerOn_; }
  bool stayOnTop() const { return stayOnTop_; }
  bool discLoaded() const { return currentTrack_ != kNoTrack; }
  bool noDisc() const { return noDisc_; }
  PlayState playState() const { return playState_; }
  // The mode text goes blank while the power comes on, until a disc is greeted.
  std::string modeText() const;
  bool modeTextBright() const;  // "Ready" and "Play" in yellow, the others in red
  const Modes& modes() const { return order_.modes(); }
  int trackCount() const { return trackCount_; }
  const std::string& discKey() const { return discKey_; }
  // The disc's picture (beside its sheet, from its FLAC file or the archive); "" for none.
  const std::string& coverArt() const { return coverArt_; }
  // The track played or to be played; 0 before anything is selected, -1 without a disc.
  int currentTrack() const { return currentTrack_; }
  int selectedTrack() const { return selectedTrack_; }
  tuvo::audio::TrackTime position() { return device_->position(); }  // where the drive is
  int currentStep() const { return order_.currentStep(); }
  int previousStep() const { return order_.previousStep(); }
  std::vector<int> programSteps() const;
  const std::string& storedProgram() const { return program_; }
  const std::vector<int>& shufflePool() const { return order_.shufflePool(); }
  const std::string& mark(int track) const;
  int titleSet() const { return titleSet_; }
  // Entry i of the title set in force (0 the disc, 1..N the tracks, N+1 the artist), as stored.
  const std::string& title(int i) const;
  const std::string& titleOf(int set, int i) const;
  bool untitled() const;                   // the disc's title is not in the catalogue
  std::string trackTime(int entry) const;  // "MM:SS" from the time table; 0 is the disc
  int trackSeconds(int entry) const;
  const std::string& timeTable() const { return timeTable_; }

  // What the panel shows.
  const std::string& titleLine() const { return titleLine_; }
  // Why the device could not be opened at the last power-on, in UTF-8 ("disc.bin: missing");
  // empty once it opens, and when nothing more is known.
  const std::string& openProblem() const { return openProblem_; }
  std::string trackFigure() const;
  const std::string& timeSign() const { return timeSign_; }
  const std::string& timeFigures() const { return timeFigures_; }
  const std::string& totalFigures() const { return totalFigures_; }
  int sliderPosition() const { return sliderPosition_; }
  // The seconds into the track that the time display stands for (0 when stopped or off),
  // elapsed whichever way the figures count.
  int shownSeconds() const { return shownSeconds_; }
  int sliderMax() const { return sliderMax_; }
  const TrackButton& trackButton(int k) const { return trackButtons_[std::size_t(k)]; }
  bool newDisc() const { return newDisc_; }
  bool titleSetShown() const { return titleSetShown_; }
  bool transportUsable() const { return transportUsable_; }
  bool ejectUsable() const { return ejectUsable_; }
  bool powerSwitchUsable() const { return !loading_; }
  int pollIntervalMs() const { return pollTimer_.interval(); }  // 0 while the power is off
  int messageDurationMs() const { return messages_.pendingDurationMs(); }  // 0 without one
  bool skipsNextSliderNotice() const { return skipNextSliderNotice_; }

  // What the options dialog shows.
  bool optionsShown() const { return options_.shown(); }
  OptionsPage optionsPage() const { return options_.page(); }
  bool titleSetsSwitchable() const { return options_.titleSetsSwitchable(); }
  bool lookupUsable() const { return options_.lookupUsable(); }
  bool lookingUp() const { return options_.lookupRuns(); }  // a title lookup is under way
  bool lookedUpPending() const { return options_.pending().has_value(); }
  const ChosenEntry& chosenEntry() const { return options_.chosen(); }
  const std::string& titleText() const { return options_.text(); }
  const ProgramDraft& programDraft() const { return options_.draft(); }
  std::string programDraftTime() const;
  std::string trackLine(int track) const;  // "07 [04:31] (未登録)"

  static constexpr int kNoTrack = -1;

 private:
  // Every operation runs as one batch: observers hear of it once, at the end of the outermost,
  // also when it ends with an error.
  class Batch {
   public:
    explicit Batch(Player& player);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Nothing changed in it: an outermost batch then tells nobody.
    void changedNothing() { changedNothing_ = true; }

   private:
    Player& player_;
    bool changedNothing_ = false;
  };
  void tell(PlayerEvent event);

  // Power.cpp
  bool checkDisc();
  void loadDisc();
  std::string findCoverArt();  // the loaded disc's picture, where its rip or image keeps one
  void lookUpOnLoad();         // an untitled disc's titles, where the user asked for that
  void fetchFrontCover(const metadata::LookupResult& result,
                       const metadata::LookupSettings& settings, const std::string& key);
  // The greeting's sweep: one track light a step, the panel shown before each; after the last,
  // the disc is ready. False once done.
  bool lightNextTrackButton();
  void showTrackButton(int n);
  void finishLoading();
  // Follows the drive; false when it found nothing to change (a stopped drive, most seconds).
  bool poll();
  // What follows when the current track has ended: the same track, the next one, or the end of
  // play; positionTrack is the track the drive stands in.
  void followTrackEnd(int positionTrack);
  void tellDriveWherePlayEnds();
  void clearPanel();
  // Transport.cpp
  void startPlay(const tuvo::audio::TrackTime& from, int track);
  void playTrack(int track);
  void step(int direction, bool markJump);
  void stopPlay();
  // PlayOrder.cpp
  bool switchesUsable() const;
  bool toggleMode(bool Modes::*mode);  // false when the switches are dead
  int nextTrack(int direction);
  void fillShufflePool();
  void programOn();
  void programOff();
  // Marks.cpp
  void jumpToMark();
  // Display.cpp
  void setSelectedTrack(int track);  // and redraw what follows it when it changes
  void selectTrack(int track);       // the same, and redraw what follows it anyway
  void selectionChanged();
  void showStoppedTime();
  void showRunningTime(int minutes, int seconds, int remaining);
  void showMode(PlayState state);
  void showMessage(const std::string& text, TitleLineMessages::Kind kind);
  void messageGone();
  void showTitleSet() { titleSetShown_ = true; }
  void setSliderMax(int seconds);
  void setSliderPosition(int seconds);
  void setTotal(int count, const std::string& time);
  // Options.cpp, TitleEditing.cpp, LookedUpTitles.cpp
  void openOptions();
  void fillTrackList() { options_.forgetChoice(); }
  void chooseEntry(ChosenEntry entry);
  void showEditText();
  // Stores the typed text as the chosen entry, or the looked-up titles pending; may throw.
  void storeTitle(const std::string& text);
  bool hiddenTrackIsBehind();
  void saveAllTitles(const std::vector<tuvo::ini::Assignment>& alsoInFirstFile = {});
  void takeLookupResult(const metadata::LookupResult& result);

  tuvo::timing::Clock& clock_;
  catalogue::Catalogue& catalogue_;
  std::unique_ptr<tuvo::audio::CdAudioDevice> device_;
  diagnostics::Reporter& reporter_;
  tuvo::timing::Timer pollTimer_;
  TitleLineMessages messages_;
  tuvo::timing::Steps greeting_;
  int nextLitButton_ = 0;  // the sweep's next track button
  std::vector<std::pair<int, Observer>> observers_;
  int nextObserverId_ = 0;
  int batchDepth_ = 0;

  // Power and disc
  bool powerOn_ = false;
  bool stayOnTop_ = false;
  bool noDisc_ = false;  // the drive was found empty; the poll looks for a disc
  bool loading_ = false;
  bool transportUsable_ = false;
  bool ejectUsable_ = false;
  int trackCount_ = 0;
  std::string discKey_;
  std::string coverArt_;
  catalogue::DiscEntry entry_;
  std::string program_;
  std::string timeTable_;
  int titleSet_ = 0;

  // Playing
  PlayState playState_ = PlayState::Off;
  bool modeTextBlank_ = false;
  PlayOrder order_;  // the modes, the shuffle pool, the program's steps
  int currentTrack_ = kNoTrack;
  int selectedTrack_ = 0;
  tuvo::audio::DiscTime currentTrackLength_;
  bool showRemaining_ = false;
  bool skipNextSliderNotice_ = false;  // the slider seeks on every other notice of a move

  // The panel's display
  std::string titleLine_;
  std::string openProblem_;
  // What the time display shows before anything has been loaded.
  std::string timeSign_ = "-";
  std::string timeFigures_ = "00:000";
  std::string totalFigures_ = "00-00:00";
  int sliderPosition_ = 0;
  int shownSeconds_ = 0;
  int sliderMax_ = 10;
  std::array<TrackButton, kTrackButtons + 1> trackButtons_;  // 1 to 20
  bool newDisc_ = false;
  bool titleSetShown_ = false;

  // The options dialog
  OptionsEditor options_;
  metadata::TitleLookup* lookup_;  // the program's; nullptr when it looks nothing up
};

}  // namespace tuvo::player
