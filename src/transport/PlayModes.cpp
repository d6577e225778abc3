// The five play modes, the play order and the shuffle pool, and program play on the track
// buttons.
#include <algorithm>
#include <cstdlib>

#include "app/Main.h"
#include "catalogue/CatalogueValues.h"
#include "platform/text/Cp932.h"

using namespace tuvo;

// Each play mode is kept in the colour of its indicator label: a click handler recolours it, and
// ModeOn reads it back. NextTrack uses these colours to pick what plays next, from the shuffle
// pool, the program steps or disc order. The pool is the tail of lstTitle from ShufflePoolStart
// on, and CurStep carries the program position from one call to the next. btnProgClick also
// redraws the track buttons and moves a drive that is not stopped to the new first track.
bool TfrmMain::ModeOn(const ui::Label& indicator) const {
  return indicator.color() != ui::clBlack;
}

// The comparison is with Panel1's colour, not with black, so recolouring the panel changes what
// counts as program off.
bool TfrmMain::ProgOn() const {
  return lblProg.color() != Panel1.color();
}

std::vector<int> TfrmMain::ProgramSteps() const {
  return programSteps(ProgramList, TrackCount);
}

// Shuffle goes before program, and program before disc order; Step has no effect under shuffle. A
// call has side effects, as it takes a number from the pool or moves CurStep, so call it once per
// move. At the ends the result stays put or, with lblErs on, wraps: from track 12 of 12 with Step
// 1 it gives 12 or 1.
int TfrmMain::NextTrack(int Step) {
  std::vector<int> steps = ProgramSteps();
  int n = int(steps.size());
  bool repeatAll = ModeOn(lblErs);
  if (ModeOn(lblSfl)) {
    if (int(lstTitle.size()) <= ShufflePoolStart()) FillShufflePool();
    std::size_t poolSize = lstTitle.size() - std::size_t(ShufflePoolStart());
    // A refill can still leave nothing, as with a program of no steps; poolSize - 1 would then
    // wrap round to a huge range.
    if (poolSize == 0) return SelectedTrack();
    std::uniform_int_distribution<std::size_t> draw(0, poolSize - 1);
    std::size_t index = std::size_t(ShufflePoolStart()) + draw(shuffle_);
    int v = std::atoi(lstTitle[index].c_str());
    // With a program on, the pool holds step numbers: for steps 5, 3, 9 a drawn 2 sets CurStep to
    // 2 and gives track 3.
    if (ProgOn() && v >= 1 && v <= n) {
      PrevStep = CurStep;
      CurStep = v;
      v = steps[std::size_t(v - 1)];
    }
    // A drawn number leaves the pool, so it does not come again until the next refill.
    lstTitle.erase(lstTitle.begin() + std::ptrdiff_t(index));
    return v;
  }
  if (ProgOn() && n > 0) {
    PrevStep = CurStep;
    CurStep += Step;
    if (CurStep <= 0) CurStep = repeatAll ? n : 1;
    if (CurStep > n) CurStep = repeatAll ? 1 : n;
    return steps[std::size_t(CurStep - 1)];
  }
  int r = SelectedTrack() + Step;
  if (r <= 0) r = repeatAll ? TrackCount : 1;
  if (r > TrackCount) r = repeatAll ? 1 : TrackCount;
  return r;
}

void TfrmMain::FillShufflePool() {
  int count = ProgOn() ? std::min(int(ProgramSteps().size()), TrackCount) : TrackCount;
  // The resize cuts off what is left of the old pool and keeps the entries before it, which serve
  // other uses such as the marks.
  lstTitle.resize(std::size_t(ShufflePoolStart()));
  for (int v = 1; v <= count; ++v) lstTitle.push_back(std::to_string(v));
}

namespace {

void toggle(ui::Label& indicator, ui::TColor onColour) {
  if (indicator.color() != ui::clBlack) {
    indicator.setColor(ui::clBlack);
    indicator.setFontColor(ui::clWhite);
  } else {
    indicator.setColor(onColour);
    indicator.setFontColor(ui::clBlack);
  }
}

}  // namespace

void TfrmMain::btnRepClick() {
  if (ShpPow.brushColor() == ui::clBlack || CurTrack == -1) return;
  toggle(lblRep, ui::clFuchsia);
}

void TfrmMain::btnErsClick() {
  if (ShpPow.brushColor() == ui::clBlack || CurTrack == -1) return;
  toggle(lblErs, ui::clFuchsia);
}

void TfrmMain::btnSflClick() {
  if (ShpPow.brushColor() == ui::clBlack || CurTrack == -1) return;
  toggle(lblSfl, ui::clAqua);
  if (ModeOn(lblSfl)) FillShufflePool();
}

void TfrmMain::btnAutClick() {
  if (ShpPow.brushColor() == ui::clBlack || CurTrack == -1) return;
  toggle(lblAut, ui::clLime);
}

void TfrmMain::btnProgClick() {
  if (ShpPow.brushColor() == ui::clBlack || CurTrack == -1) return;
  int a = 1;
  int buttons = std::min(TrackCount, 20);
  if (lblProg.color() == ui::clBlack) {
    std::vector<int> steps = ProgramSteps();
    if (steps.empty()) {
      lblMain3.setCaption(SJIS("ﾌﾟﾛｸﾞﾗﾑは未登録です"));
      Timer2.setInterval(1536);
      return;
    }
    for (int k = 1; k <= buttons; ++k) {
      lblT_No[std::size_t(k)]->setColor(ui::clGray);
      lblT_No[std::size_t(k)]->setCaption("");
    }
    int seconds = 0;
    for (std::size_t k = 1; k <= steps.size(); ++k) {
      int track = steps[k - 1];
      // Steps after the twentieth have no button but still count in the total time.
      if (k <= 20) {
        lblT_No[k]->setCaption(std::to_string(track));
        lblT_No[k]->setColor(ui::clBlue);
      }
      seconds += TrackSeconds(track);
    }
    // Three steps lasting 754 seconds read "03-12:34".
    lblTotal.setCaption(TwoDigits(int(steps.size())) + "-" + TwoDigits(seconds / 60) + ":" +
                        TwoDigits(seconds % 60));
    CurStep = 1;
    PrevStep = 1;
    a = steps.front();
    lblProg.setColor(ui::clYellow);
    lblProg.setFontColor(ui::clBlack);
    CurTrack = a;
    // This has to follow the recolouring of lblProg, because FillShufflePool asks ProgOn whether
    // to count steps or tracks.
    if (ModeOn(lblSfl)) FillShufflePool();
  } else {
    lblProg.setColor(ui::clBlack);
    lblProg.setFontColor(ui::clWhite);
    for (int k = 1; k <= buttons; ++k) {
      lblT_No[std::size_t(k)]->setColor(ui::clBlue);
      lblT_No[std::size_t(k)]->setCaption(std::to_string(k));
    }
    lblTotal.setCaption(TwoDigits(TrackCount) + "-" + TrackTime(0));
    a = 1;
  }
  SelectTrack(a);
  if (MediaPlayer1.StatusMode() != mci::MCI_MODE_STOP) {
    MediaPlayer1.SetPlayFrom(std::uint32_t(a));
    CurTrackLength = MediaPlayer1.StatusTrackLength(a);
    ShowMode("Play");  // play starts, also from a pause: the mode text tells so
    MediaPlayer1.Play();
  }
}
