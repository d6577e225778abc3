/*
 * Lets a media controller drive the main window and read its state. Commands go through the
 * window's own click and slider handlers, while view() rebuilds the state from indicator colours,
 * captions and track fields, so no copy is kept here that could go stale. The window is held by
 * reference and must outlive this object, whose destructor still writes to it.
 */
#include "app/PanelDeck.h"

#include <algorithm>

#include "platform/mci/Mci.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Color.h"

namespace {

// The absent marker becomes an empty string, so it is never shown as a title.
std::string storedTitle(const std::string& cp932) {
  if (cp932 == tuvo::text::absentMarker() || cp932.empty()) return {};
  return tuvo::text::toUtf8(cp932);
}

}  // namespace

PanelDeck::PanelDeck(TfrmMain& main) : main_(main) {
  // onSeeked is tested at call time, so it may be set or replaced after construction.
  main_.onSeeked = [this] {
    if (onSeeked) onSeeked();
  };
}

PanelDeck::~PanelDeck() {
  // The callback captures this object and must not outlast it.
  main_.onSeeked = nullptr;
}

desktop::DeckView PanelDeck::view() {
  desktop::DeckView view;
  view.usable = main_.ShpPow.brushColor() == tuvo::ui::clRed && main_.CurTrack != -1;
  if (!view.usable) return view;
  const std::string mode = main_.lblMode.caption();
  view.playback = mode == "Play"    ? desktop::Playback::Playing
                  : mode == "Pause" ? desktop::Playback::Paused
                                    : desktop::Playback::Stopped;
  view.trackCount = main_.TrackCount;
  // Ready, the panel shows the track count; Play would start track 1.
  view.track = main_.CurTrack == 0 ? 1 : std::clamp(main_.SelectedTrack(), 1, main_.TrackCount);
  // The time table knows every track's length to the second; the playing one is known exactly.
  view.trackLengthUs = std::int64_t(main_.TrackSeconds(view.track)) * 1000000;
  if (view.playback != desktop::Playback::Stopped) {
    // Minutes sit in the lowest byte, then seconds, then frames of 1/75 s: 3:25 and 30 frames
    // gives 205,400,000.
    std::uint32_t msf = main_.CurTrackLength;
    view.trackLengthUs = (std::int64_t(msf & 0xFF) * 60 + (msf >> 8 & 0xFF)) * 1000000 +
                         std::int64_t(msf >> 16 & 0xFF) * 1000000 / 75;
  }
  view.trackTitle = storedTitle(main_.GetTitle(view.track));
  // Entry 0 holds the album and the entry after the last track the artist: 13 on a 12-track disc.
  view.album = storedTitle(main_.GetTitle(0));
  view.artist = storedTitle(main_.GetTitle(main_.TrackCount + 1));
  view.repeatTrack = main_.ModeOn(main_.lblRep);
  view.repeatAll = main_.ModeOn(main_.lblErs);
  view.shuffle = main_.ModeOn(main_.lblSfl);
  return view;
}

std::int64_t PanelDeck::positionUs() {
  // Here the lowest byte is the track number, so minutes start at bit 8, unlike in CurTrackLength.
  std::uint32_t tmsf = main_.MediaPlayer1.StatusPosition();
  return (std::int64_t(tmsf >> 8 & 0xFF) * 60 + (tmsf >> 16 & 0xFF)) * 1000000 +
         std::int64_t(tmsf >> 24 & 0xFF) * 1000000 / 75;
}

void PanelDeck::play() {
  main_.bbnPlayClick();
}

void PanelDeck::pause() {
  main_.bbnPauClick();
}

void PanelDeck::stop() {
  main_.bbnStopClick();
}

void PanelDeck::next() {
  main_.bbnNextClick(&main_.bbnNext);
}

void PanelDeck::previous() {
  main_.bbnNextClick(&main_.bbnPrev);
}

void PanelDeck::seekTo(std::int64_t positionUs) {
  // As a move of the slider that ends there: whole seconds, within the track.
  int seconds = int(positionUs / 1000000);
  main_.TrackBar1.setPosition(std::clamp(seconds, main_.TrackBar1.min(), main_.TrackBar1.max()));
  main_.SeekToggle = 0;
  main_.TrackBar1Change(tuvo::ui::TrackBarNotification::EndOfMove);
}

void PanelDeck::setRepeat(bool track, bool all) {
  // A click is sent only where the indicator differs from the request, so repeating a request
  // changes nothing. The second indicator is read after the first click and so includes its
  // effects.
  if (main_.ModeOn(main_.lblRep) != track) main_.btnRepClick();
  if (main_.ModeOn(main_.lblErs) != all) main_.btnErsClick();
}

void PanelDeck::setShuffle(bool on) {
  if (main_.ModeOn(main_.lblSfl) != on) main_.btnSflClick();
}

void PanelDeck::raise() {
  main_.frmMain.show();
  main_.frmMain.raise();
}

void PanelDeck::quit() {
  main_.btnEndClick();
}
