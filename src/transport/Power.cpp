// Power, the drive and disc loading.
#include "app/Main.h"
#include "catalogue/CatalogueRules.h"
#include "platform/text/Cp932.h"

using namespace tuvo;

// The power button opens or closes the drive, and the brush colour of ShpPow is the power state
// the handlers test: red for on, black for off. Once the drive is open, CheckDisc reads the track
// count and LoadDisc builds the state for the disc, adopting a track that already plays. Both ways
// on end by starting the one-second poll, which notices later disc changes.
void TfrmMain::btnPowClick() {
  MediaPlayer1.Close();  // on the way on the device is closed and nothing is sent
  if (ShpPow.brushColor() == ui::clRed) {
    // Off. No Stop of its own: a disc still playing is adopted at the next power-on.
    ShpPow.setBrushColor(ui::clBlack);
    tim_update.setInterval(0);
    bbnEjt.setEnabled(false);
    ClearPanel();
    return;
  }
  lblMode.setCaption("");
  try {
    MediaPlayer1.Open();
  } catch (const mci::OpenFailed&) {
    lblMain3.setCaption(SJIS("ﾃﾞﾊﾞｲｽが開けません"));
    MediaPlayer1.Close();
    return;
  }
  ShpPow.setBrushColor(ui::clRed);
  // In TMSF the lowest byte is the track, followed by minute, second and frame, so a bare 5 as a
  // start position means the beginning of track 5.
  MediaPlayer1.SetTimeFormat(mci::MCI_FORMAT_TMSF);
  if (CheckDisc() == -1) {
    LoadDisc();
  } else {
    bbnEjt.setEnabled(true);
    // The poll runs without a disc too, since tim_updateTimer is what finds one put in later.
    tim_update.setInterval(1000);
  }
}

// Returns -1 for a disc of 2 to 50 tracks and 0 for anything else, which is shown as no disc.
int TfrmMain::CheckDisc() {
  TrackCount = MediaPlayer1.StatusNumberOfTracks();
  if (TrackCount >= 2 && TrackCount <= 50) return -1;
  lblMain3.setCaption("- no disc -");
  return 0;
}

void TfrmMain::LoadDisc() {
  btnPow.setEnabled(false);
  CurTrack = -1;
  TimeDisplayMode = 0;
  TitleSet = 0;
  DiscKey = MakeDiscKey(MediaPlayer1.StatusLength(), TrackCount);
  LoadTitles();
  LoadDiscData();
  if (MediaPlayer1.StatusMode() == mci::MCI_MODE_PLAY) {
    // The drive plays already: adopt the playing track.
    ShowTrackButtons(true);
    CurTrack = PositionTrack();
    lblMain0.setText(TwoDigits(CurTrack));
    CurTrackLength = MediaPlayer1.StatusTrackLength(CurTrack);
    ShowMode("Play");
    // One poll is run at once, so the time and slider need not wait for the first tick.
    tim_updateTimer();
  } else {
    lblMain3.setCaption("HELLO!");
    ShowTrackButtons(false);
    lblMain0.setText(TwoDigits(TrackCount));
    lblMain2.setCaption(TrackTime(0));
    std::string title = GetTitle(0);
    lblMain3.setCaption(title == text::absentMarker() ? "It's new CD!" : title);
    // 0 means a disc is loaded but no track is under way; -1 makes the transport buttons do
    // nothing.
    CurTrack = 0;
    ShowMode("Ready");
    Timer2.setInterval(1500);
  }
  lblTotal.setCaption(TwoDigits(TrackCount) + "-" + TrackTime(0));
  if (GetTitle(0) == text::absentMarker()) lblNew.setColor(ui::clAqua);
  for (ui::Control* control : std::initializer_list<ui::Control*>{
           &bbnPrev, &bbnNext, &bbnPlay, &bbnPau, &bbnStop, &bbnEjt, &BtnOpt}) {
    control->setEnabled(true);
  }
  tim_update.setInterval(1000);
  btnPow.setEnabled(true);
}

void TfrmMain::bbnEjtClick() {
  if (ShpPow.brushColor() == ui::clBlack) return;
  MediaPlayer1.Stop();
  ClearPanel();
  // tim_updateTimer looks for a new disc only while lblMain3 shows exactly this text.
  lblMain3.setCaption("- no disc -");
  MediaPlayer1.Eject();
}
