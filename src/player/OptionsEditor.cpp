// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "player/OptionsEditor.h"

namespace tuvo::player {

void OptionsEditor::open() {
  pending_.reset();
  shown_ = true;
  page_ = OptionsPage::Tracks;
  chosen_ = {};
}

void OptionsEditor::turnTo(OptionsPage page) {
  // Tested before page_ is overwritten. A line chosen on the track page survives the turn to the
  // program page, where showOptionsPage() preselects it.
  if (page_ == OptionsPage::Program) chosen_ = {};
  page_ = page;
  if (page == OptionsPage::Titles) {
    text_.clear();
    lookupRuns_ = false;
  }
}

}  // namespace tuvo::player
