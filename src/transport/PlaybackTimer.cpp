// The one-second poll of the drive: a disc taken out or put in, the running time, the slider,
// and what plays when a track has ended.
#include "app/Main.h"

using namespace tuvo;

namespace {
int byteOf(std::uint32_t packed, int index) {
  return int(packed >> (8 * index) & 0xFF);
}
}  // namespace

void TfrmMain::tim_updateTimer() {
  // 1. The disc was taken out; a pending 1500 ms message holds this back until it has gone.
  if (MediaPlayer1.StatusMode() == mci::MCI_MODE_OPEN && lblMain3.caption() != "- no disc -") {
    if (Timer2.interval() == 1500) return;
    ClearPanel();
    lblMain3.setCaption("- no disc -");
  }
  // 2. A disc was put in.
  if (lblMain3.caption() == "- no disc -" && CheckDisc() == -1) {
    lblMain3.setCaption("");
    LoadDisc();
  }
  // 3. Only play, or the end of the last track after the drive has stopped, goes on.
  if (MediaPlayer1.StatusMode() != mci::MCI_MODE_PLAY && CurTrack != TrackCount) return;
  // 4.
  std::uint32_t position = MediaPlayer1.StatusPosition();
  int posTrack = byteOf(position, 0), posMin = byteOf(position, 1), posSec = byteOf(position, 2);
  // 5.
  if (CurTrack == TrackCount && posTrack != TrackCount) return;
  // 6.
  int remaining =
      (byteOf(CurTrackLength, 0) * 60 + byteOf(CurTrackLength, 1)) - (posMin * 60 + posSec);
  // 7.
  if (SeekToggle != 1) TrackBar1.setPosition(posMin * 60 + posSec);
  // 8.
  int minutes = posMin, seconds = posSec;
  if (TimeDisplayMode == -1) {
    lblMain1.setCaption("-");
    minutes = remaining / 60;
    seconds = remaining % 60;
  } else {
    lblMain1.setCaption("");
  }
  lblMain2.setCaption(TwoDigits(minutes) + ":" + TwoDigits(seconds));
  // 9. Has the current track ended?
  bool ended = posTrack != CurTrack || (remaining <= 0 && posTrack == TrackCount) ||
               posTrack == 0 || posTrack > TrackCount;
  if (!ended) return;
  // 10. What follows.
  if (ModeOn(lblRep)) {
    PlayTrack(CurTrack);
  } else if (ModeOn(lblSfl)) {
    PlayTrack(NextTrack(1));
  } else if (ModeOn(lblProg)) {
    int next = NextTrack(1);
    if (next == CurTrack) {
      bbnStopClick();
    } else {
      PlayTrack(next);
    }
  } else if (posTrack == CurTrack || posTrack == 0 || posTrack > TrackCount) {
    // The last track has run out; a position outside the disc's tracks counts as that too.
    if (ModeOn(lblErs)) {
      PlayTrack(1);
    } else {
      bbnStopClick();
    }
  } else {
    // The drive has run on into the next track by itself: follow it, send nothing.
    lblMain0.setText(TwoDigits(posTrack));
    CurTrackLength = MediaPlayer1.StatusTrackLength(posTrack);
  }
}

int TfrmMain::PositionTrack() {
  return byteOf(MediaPlayer1.StatusPosition(), 0);
}

void TfrmMain::PlayTrack(int n) {
  lblMain0.setText(TwoDigits(n));
  ShowMode("Play");
  MediaPlayer1.SetPlayFrom(std::uint32_t(n));
  CurTrackLength = MediaPlayer1.StatusTrackLength(n);
  MediaPlayer1.Play();
}
