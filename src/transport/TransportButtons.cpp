// Play, pause, stop, previous, next and the seek slider.
#include "app/Main.h"

using namespace tuvo;

void TfrmMain::bbnPlayClick() {
  if (CurTrack == -1) return;
  if (CurTrack == 0) lblMain0.setText("01");
  bool resume = lblMode.caption() == "Pause";
  if (!resume) {
    MediaPlayer1.SetPlayFrom(std::uint32_t(SelectedTrack()));
    CurTrackLength = MediaPlayer1.StatusTrackLength(CurTrack);
  }
  ShowMode("Play");
  MediaPlayer1.Play();
}

void TfrmMain::bbnPauClick() {
  if (CurTrack == -1) return;
  // A second press resumes the paused drive; the mode text then says so.
  bool resumes = MediaPlayer1.StatusMode() == mci::MCI_MODE_PAUSE;
  ShowMode(resumes ? "Play" : "Pause");
  MediaPlayer1.Pause();
}

void TfrmMain::bbnStopClick() {
  if (CurTrack == -1) return;
  ShowMode("Stop");
  MediaPlayer1.Stop();
  int track = 1;
  if (ProgOn()) {
    PrevStep = CurStep;
    CurStep = 1;
    std::vector<int> steps = ProgramSteps();
    if (!steps.empty()) track = steps.front();
  }
  SelectTrack(track);
}

void TfrmMain::bbnNextClick(const void* Sender) {
  if (CurTrack == -1) return;
  if (CurTrack == 0) {
    lblMain0.setText("01");
    return;
  }
  bool markJump = Sender == &lblTm_1 || Sender == &lblTm_2;
  int step = (Sender == &bbnNext || Sender == &lblTm_1) ? 1 : -1;
  int n = NextTrack(step);
  if (MediaPlayer1.StatusMode() == mci::MCI_MODE_PLAY) {
    if (markJump) {
      lblMain0.setText(TwoDigits(n));
      JumpToMark();
    } else {
      PlayTrack(n);
    }
  } else {
    lblMain0.setText(TwoDigits(n));
  }
}

// Every other notification of a user move seeks; the end of the move seeks only when the
// notification before it did not, so each move ends where the user let go, with SeekToggle 0.
void TfrmMain::TrackBar1Change(ui::TrackBarNotification notification) {
  if (lblMode.caption() != "Play") return;
  if (SeekToggle == 1) {
    SeekToggle = 0;
    return;
  }
  if (notification != ui::TrackBarNotification::EndOfMove) SeekToggle = 1;
  int track = std::atoi(lblEx.caption().c_str());
  int p = TrackBar1.position();
  std::uint32_t target =
      std::uint32_t(p % 60) * 65536 + std::uint32_t(p / 60) * 256 + std::uint32_t(track);
  MediaPlayer1.SetPlayFrom(target);
  MediaPlayer1.Play();
  if (onSeeked) onSeeked();
}
