#pragma once
// TfrmMain, the main window: the front panel of the deck. It owns the CD audio device, the
// player state, the catalogue access, the title cache and the panel. Its member functions are
// implemented in the folder of their subsystem:
//   src/app        start, placement, always-on-top, version, close
//   src/transport  power, disc loading, playback timer, transport buttons, play order, marks
//   src/catalogue  catalogue files, disc key, time table, title cache
//   src/panel      the controls, track buttons, title line, time display

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ini/PrivateProfile.h"
#include "platform/mci/MediaPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Shape.h"
#include "platform/ui/TextValue.h"
#include "platform/ui/Timer.h"
#include "platform/ui/TrackBar.h"

class TfrmSub;

class TfrmMain {
 public:
  // The window over a drive, on a clock, with its catalogue files in catalogueFolder (ending in
  // "/"; made at the first write when missing). Creating it runs FormCreate, which switches
  // the power on before the window is first shown.
  TfrmMain(tuvo::ui::Clock& clock, std::shared_ptr<tuvo::mci::CdAudioDriver> drive,
           std::string catalogueFolder);
  ~TfrmMain();
  TfrmMain(const TfrmMain&) = delete;
  TfrmMain& operator=(const TfrmMain&) = delete;

  // The folder of the running executable, from /proc/self/exe, with its trailing "/".
  static std::string ProgramFolder();

  // ---- Controls (see src/panel/MainLayout.cpp for their places and looks) ----
  tuvo::ui::Form frmMain{"frmMain"};
  tuvo::ui::Shape ShpPow{&frmMain, "ShpPow"};
  tuvo::ui::Bevel Bevel2{&frmMain, "Bevel2", tuvo::ui::BevelStyle::Lowered};
  tuvo::ui::Shape shpTop{&frmMain, "shpTop"};
  tuvo::ui::Label Label4{&frmMain, "Label4"};
  tuvo::ui::Label Label5{&frmMain, "Label5"};
  tuvo::ui::Button btnPow{&frmMain, "btnPow"};
  tuvo::ui::Button btnTop{&frmMain, "btnTop"};
  tuvo::ui::Button btnEnd{&frmMain, "btnEnd"};
  tuvo::ui::BitmapButton bbnPrev{&frmMain, "bbnPrev"};
  tuvo::ui::BitmapButton bbnNext{&frmMain, "bbnNext"};
  tuvo::ui::BitmapButton bbnStop{&frmMain, "bbnStop"};
  tuvo::ui::BitmapButton bbnPau{&frmMain, "bbnPau"};
  tuvo::ui::BitmapButton bbnEjt{&frmMain, "bbnEjt"};
  tuvo::ui::Button BtnOpt{&frmMain, "BtnOpt"};
  tuvo::ui::Button btnVer{&frmMain, "btnVer"};
  tuvo::ui::Panel Panel1{&frmMain, "Panel1"};
  tuvo::ui::BitmapButton bbnPlay{&frmMain, "bbnPlay"};

  tuvo::ui::Label lblMain2{&Panel1, "lblMain2"};
  tuvo::ui::Label lblTotal{&Panel1, "lblTotal"};
  tuvo::ui::Label lblMode{&Panel1, "lblMode"};
  tuvo::ui::Label lblRep{&Panel1, "lblRep"};
  tuvo::ui::Label lblErs{&Panel1, "lblErs"};
  tuvo::ui::Label lblProg{&Panel1, "lblProg"};
  tuvo::ui::Label lblMain1{&Panel1, "lblMain1"};
  std::array<std::unique_ptr<tuvo::ui::Label>, 21> lblT_No;  // 1 to 20
  tuvo::ui::Label lblEx{&Panel1, "lblEx"};
  tuvo::ui::Shape Shape1{&Panel1, "Shape1"};
  tuvo::ui::Label Label11{&Panel1, "Label11"};
  tuvo::ui::Label lblNew{&Panel1, "lblNew"};
  tuvo::ui::Label lblSfl{&Panel1, "lblSfl"};
  tuvo::ui::Label Label1{&Panel1, "Label1"};
  tuvo::ui::Label Label2{&Panel1, "Label2"};
  tuvo::ui::Label Label3{&Panel1, "Label3"};
  tuvo::ui::Label lblAut{&Panel1, "lblAut"};
  tuvo::ui::Label lblMain3{&Panel1, "lblMain3"};
  tuvo::ui::Label lblTm_2{&Panel1, "lblTm_2"};
  tuvo::ui::Label lblTm_1{&Panel1, "lblTm_1"};
  tuvo::ui::Button btnRep{&Panel1, "btnRep"};
  tuvo::ui::Button btnErs{&Panel1, "btnErs"};
  tuvo::ui::Button btnProg{&Panel1, "btnProg"};
  tuvo::ui::Button btnSfl{&Panel1, "btnSfl"};
  tuvo::ui::TrackBar TrackBar1{&Panel1, "TrackBar1"};
  tuvo::ui::Button btnAut{&Panel1, "btnAut"};

  // The three controls nobody sees, as plain members holding the same state.
  tuvo::ui::TextValue lblMain0{"99"};  // the selected track, two digits
  std::vector<std::string> lstTitle;   // the title cache
  tuvo::mci::MediaPlayer MediaPlayer1;

  tuvo::ui::Timer tim_update;
  tuvo::ui::Timer Timer2;

  TfrmSub* frmSub = nullptr;  // the options dialog, made after this window
  // Told when play jumps within a track: a seek with the slider, a jump to a mark.
  std::function<void()> onSeeked;

  // ---- Player state ----
  int CurTrack = -1;
  int TrackCount = 0;
  std::uint32_t CurTrackLength = 0;
  int TimeDisplayMode = 0;
  int SeekToggle = 0;
  int CurStep = 0;
  int PrevStep = 0;
  std::string DiscKey;
  std::array<std::string, 2> DataFileNames;
  std::string ProgramList;
  std::string TimeTable;
  int TitleSet = 0;

  // ---- Application shell (src/app) ----
  void FormCreate();
  void FormClose();
  void btnTopClick();
  void btnVerClick();
  void btnEndClick();

  // ---- Power and disc loading (src/transport) ----
  void btnPowClick();
  int CheckDisc();
  void LoadDisc();
  void bbnEjtClick();

  // ---- Playback timer and transport (src/transport) ----
  void tim_updateTimer();
  int PositionTrack();
  void PlayTrack(int n);
  void bbnPlayClick();
  void bbnPauClick();
  void bbnStopClick();
  void bbnNextClick(const void* Sender);
  void TrackBar1Change(tuvo::ui::TrackBarNotification notification);

  // ---- Play order, modes and marks (src/transport) ----
  int NextTrack(int Step);
  void FillShufflePool();
  void btnRepClick();
  void btnErsClick();
  void btnProgClick();
  void btnSflClick();
  void btnAutClick();
  void bbnStopMouseDown(tuvo::ui::MouseButton Button);
  void bbnPlayMouseDown(tuvo::ui::MouseButton Button);
  void bbnNextMouseDown(const void* Sender, tuvo::ui::MouseButton Button);
  void JumpToMark();

  // ---- Catalogue (src/catalogue) ----
  std::string ReadEntry(const std::string& section, const std::string& key);
  // A setting of the catalogue's [System] section in the first file; "" when not there.
  std::string ReadSystemEntry(const std::string& key);
  int ReadIntEntry(const std::string& section, const std::string& key);
  void WriteEntry(const std::string& section, const std::string& key, const std::string& value,
                  int fileIndex);
  // The values one action stores, through one replace of the file.
  void WriteEntries(const std::vector<tuvo::ini::Assignment>& entries, int fileIndex);
  void LoadDiscData();
  std::string TrackTime(int entry);
  int TrackSeconds(int entry);  // the same time in whole seconds
  void LoadTitles();
  std::string GetTitle(int i);

  // ---- Panel display (src/panel) ----
  void ClearPanel();
  void ShowTrackButtons(bool Instant);
  void ShowStoppedTime();
  void ShowTitleSet();
  void lblMain0Change();
  void lblMain2MouseDown(tuvo::ui::MouseButton Button);
  void lblMain3MouseDown(tuvo::ui::MouseButton Button);
  void lblT_No01Click(tuvo::ui::Label& Sender);
  void lblT_No01MouseDown(tuvo::ui::Label& Sender, tuvo::ui::MouseButton Button);
  void lblT_No01MouseUp(tuvo::ui::Label& Sender, tuvo::ui::MouseButton Button);
  void lblT_No16MouseMove(tuvo::ui::Label& Sender);
  void Timer2Timer();
  void BtnOptClick();

  // Button n (1 to 20) by its name, "lblT_No" and the two-digit n.
  tuvo::ui::Label* FindTrackButton(const std::string& name);

  // ---- Small readings of the panel's state, shared with the options dialog ----
  bool ProgOn() const;
  bool ModeOn(const tuvo::ui::Label& indicator) const;  // on when not black
  int SelectedTrack() const;                            // the number in lblMain0
  void SelectTrack(int track);  // lblMain0 := "%.2d", or lblMain0Change when it already reads so
  void ShowMode(const std::string& caption);  // "Play"/"Ready" yellow, the others red
  // The stored program's steps that name a track of the disc, in playing order; empty when no
  // program is stored (or none of its steps is on the disc).
  std::vector<int> ProgramSteps() const;
  int ShufflePoolStart() const { return 3 * TrackCount + 4; }
  std::size_t MarkSlot(int track) const { return std::size_t(2 * TrackCount + 3 + track); }

 private:
  void CreateControls();  // src/panel/MainLayout.cpp
  void BindEvents();      // src/panel/MainEvents.cpp

  tuvo::ui::Clock& clock_;
  std::string catalogueFolder_;
  tuvo::ini::PrivateProfile profile_;
  std::mt19937 shuffle_;
};

// "%.2d": at least two decimal digits, zero-filled.
std::string TwoDigits(int n);
