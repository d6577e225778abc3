// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog drawn from the player: which page, the lists and what is chosen in them, what can
// be used on each page.
#include "platform/widgets/Application.h"
#include "views/options/OptionsDialog.h"

namespace tuvo::views {

using namespace tuvo::widgets;

namespace {

// The dialog observes the player, and on its events draw copies the player's state into the
// controls, so no second copy of that state has to be kept in step here. The title box is the
// exception: its text is replaced only when an entry is chosen. The two width and two height
// methods derive sizes from where the controls stand, and draw picks among them by page.
void setHeight(Control& control, int height) {
  control.setBounds(control.left(), control.top(), control.width(), height);
}

// A list is filled anew only when its lines change, so what the user scrolled to stays.
void showLines(ListBox& list, const std::vector<std::string>& lines) {
  if (list.items() == lines) return;
  list.clear();
  for (const std::string& line : lines) list.add(line);
}

}  // namespace

// layOut goes first, because the centring and the button height below read the sizes of the
// controls. Observing comes last, so that an event finds the dialog fully set up.
OptionsDialog::OptionsDialog(player::Player& player) : player_(player) {
  layOut();
  prepareSpeech();
  bindInput();
  ScreenSize screen = Application::instance().screenSize();
  window.moveTo((screen.width - window.outerWidth()) / 2,
                (screen.height - window.outerHeight()) / 2);
  storeTitleButton.setBounds(storeTitleButton.left(), storeTitleButton.top(),
                             storeTitleButton.width(), titleEdit.height());
  observation_ = player_.observe([this](player::PlayerEvent event) { heard(event); });
}

OptionsDialog::~OptionsDialog() {
  // The observer holds this, so it has to be withdrawn before the dialog is gone.
  player_.stopObserving(observation_);
}

// The narrow window ends where discCode begins, which leaves the program editor outside it.
int OptionsDialog::narrowWidth() const {
  return discCode.left();
}
int OptionsDialog::wideWidth() const {
  return nameplate.left() + nameplate.width();
}
// The list reaches down to the lower edge of the title box. With the list at 60 and a box 20 high
// at 300, this gives 260 and the short height 236.
int OptionsDialog::tallListHeight() const {
  return titleEdit.top() + titleEdit.height() - trackList.top();
}
int OptionsDialog::shortListHeight() const {
  return titleEdit.top() - trackList.top() - 4;
}

void OptionsDialog::heard(player::PlayerEvent event) {
  switch (event) {
    case player::PlayerEvent::Changed:
      draw();
      break;
    case player::PlayerEvent::OptionsRaised:
      draw();
      window.raise();
      break;
    case player::PlayerEvent::TitleEntryChosen:
      // The chosen entry's text, ready to be typed over. Only then: between choices the box
      // holds what the user types.
      draw();
      titleEdit.setText(player_.titleText());
      // draw has run by now, so the window is shown and, on the titles page, the box is enabled
      // before it takes the focus.
      titleEdit.setFocus();
      titleEdit.selectAll();
      break;
    default:
      break;
  }
}

void OptionsDialog::draw() {
  const player::Player& deck = player_;
  if (!deck.optionsShown()) {
    window.hide();
    return;
  }
  const player::OptionsPage page = deck.optionsPage();
  const bool titles = page == player::OptionsPage::Titles;
  const bool program = page == player::OptionsPage::Program;
  // The tab index is the page's enum value, and bindInput casts it back, so the tabs must stand in
  // the order of OptionsPage.
  pages.setTabIndex(int(page));
  setHeight(trackList, titles ? shortListHeight() : tallListHeight());
  window.setOuterWidth(program ? wideWidth() : narrowWidth());
  titleSetChoice.setItemIndex(deck.titleSet());
  titleSetChoice.setEnabled(deck.titleSetsSwitchable());
  titleEdit.setEnabled(titles);
  storeTitleButton.setEnabled(titles);
  lookupButton.setEnabled(deck.lookupUsable());
  for (Control* control :
       std::initializer_list<Control*>{&stepUpButton, &giveBackButton, &stepDownButton,
                                       &programList, &clearProgramButton, &storeProgramButton}) {
    control->setEnabled(program);
  }

  const int trackCount = deck.trackCount();
  showLines(titleList, {deck.title(0)});
  // The artist is the entry after the last track: number 13 on a disc of 12.
  showLines(artistList, {deck.title(trackCount + 1)});
  const player::ProgramDraft& draft = deck.programDraft();
  std::vector<std::string> lines;
  if (program) {
    // On the program page the lines come from draft.outside(), so a line's index no longer tells
    // its track number.
    for (int track : draft.outside()) lines.push_back(deck.trackLine(track));
  } else {
    for (int track = 1; track <= trackCount; ++track) lines.push_back(deck.trackLine(track));
  }
  showLines(trackList, lines);
  lines.clear();
  // A step of 0 becomes a blank line, which keeps line indexes equal to step indexes.
  for (int track : draft.steps()) lines.push_back(track == 0 ? "" : deck.trackLine(track));
  showLines(programList, lines);
  programTime.setCaption(deck.programDraftTime());
  programTime.setAccessibleName(
      spoken("OptionsDialog", "Program time %1", {deck.programDraftTime()}));

  const player::ChosenEntry& chosen = deck.chosenEntry();
  using List = player::ChosenEntry::List;
  // The choices are set after the lists are filled, as the indexes refer to the new lines.
  titleList.setItemIndex(chosen.list == List::Title ? 0 : -1);
  artistList.setItemIndex(chosen.list == List::Artist ? 0 : -1);
  trackList.setItemIndex(program                      ? draft.chosenOutside()
                         : chosen.list == List::Track ? chosen.line
                                                      : -1);
  programList.setItemIndex(draft.chosenStep());

  // Showing comes last, so the window appears with its contents and width already set.
  window.show();
}

}  // namespace tuvo::views
