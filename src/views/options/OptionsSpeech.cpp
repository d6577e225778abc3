// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of the options dialog, in plain words in the desktop's language.
#include "views/options/OptionsDialog.h"

using namespace tuvo::widgets;

namespace tuvo::views {

namespace {

// Gives the dialog's controls names for a screen reader, apart from the captions that layOut
// draws. Each English phrase goes through said, which looks it up under the "OptionsDialog"
// context, and prepareSpeech hands the result to the control.
std::string said(const char* english) {
  return spoken("OptionsDialog", english);
}

}  // namespace

void OptionsDialog::prepareSpeech() {
  window.setAccessibleName(said("Options"));
  // One name per tab, in the order layOut gives setTabs; reorder both together.
  pages.setAccessibleTabNames({said("Play"), said("Edit titles"), said("Program")});
  titleList.setAccessibleName(said("Disc title"));
  artistList.setAccessibleName(said("Artist"));
  trackList.setAccessibleName(said("Tracks"));
  titleEdit.setAccessibleName(said("Title text"));
  storeTitleButton.setAccessibleName(said("Store the title"));
  titleSetChoice.setAccessibleName(said("Title set"));
  lookupButton.setAccessibleName(said("Look up titles"));
  closeButton.setAccessibleName(said("Close"));
  programList.setAccessibleName(said("Program steps"));
  // The button shows only an arrow, so the name has to say what it does.
  stepUpButton.setAccessibleName(said("Move the step up"));
  giveBackButton.setAccessibleName(said("Take the step out of the program"));
  stepDownButton.setAccessibleName(said("Move the step down"));
  clearProgramButton.setAccessibleName(said("Clear the program"));
  // Both store buttons show 登録; only the spoken names tell them apart.
  storeProgramButton.setAccessibleName(said("Store the program"));
  for (Control* repeated : std::initializer_list<Control*>{&titleCaption, &artistCaption,
                                                           &programCaption, &programTimeCaption})
    repeated->setAccessibleHidden(true);
}

}  // namespace tuvo::views
