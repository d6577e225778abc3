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

bool OptionsEditor::turnTo(OptionsPage page) {
  const bool leftProgram = page_ == OptionsPage::Program;
  if (leftProgram) chosen_ = {};
  page_ = page;
  if (page == OptionsPage::Titles) {
    text_.clear();
    lookupRuns_ = false;
  }
  return leftProgram;
}

}  // namespace tuvo::player
