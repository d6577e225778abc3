// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's own state, alone: what a move to another page keeps and forgets, and the
// looked-up titles waiting to be stored.
#include <gtest/gtest.h>

#include "player/OptionsEditor.h"

namespace tuvo::player {
namespace {

// In these cases the choice is lost only on leaving the Program page, while the typed text and the
// running lookup are lost only on arriving at Titles.
TEST(OptionsEditorTest, AnotherPageKeepsOrForgetsTheChoiceTheTextAndTheLookupsHold) {
  const struct {
    OptionsPage from, to;
    bool keepsChoice, keepsText, lookupStillRuns;
  } cases[] = {
      {OptionsPage::Tracks, OptionsPage::Titles, true, false, false},
      {OptionsPage::Titles, OptionsPage::Tracks, true, true, true},
      {OptionsPage::Program, OptionsPage::Tracks, false, true, true},
      {OptionsPage::Program, OptionsPage::Titles, false, false, false},
      {OptionsPage::Tracks, OptionsPage::Program, true, true, true},
  };
  for (const auto& c : cases) {
    // The page left counts tens and the page entered counts units, so a failure names its case.
    SCOPED_TRACE(int(c.from) * 10 + int(c.to));
    OptionsEditor editor;
    editor.open();
    // This comes before the choice, text and lookup are set, since arriving at a page can itself
    // clear them.
    editor.turnTo(c.from);
    editor.choose({ChosenEntry::List::Track, 4});
    editor.type("typed");
    editor.setLookupRuns(true);
    editor.turnTo(c.to);
    EXPECT_EQ(editor.chosen().list == ChosenEntry::List::Track, c.keepsChoice);
    EXPECT_EQ(editor.text() == "typed", c.keepsText);
    EXPECT_EQ(editor.lookupRuns(), c.lookupStillRuns);
    // Arriving at Titles ends the running lookup, so a new one can be started there at once.
    EXPECT_EQ(editor.lookupUsable(), c.to == OptionsPage::Titles && !c.lookupStillRuns);
    EXPECT_EQ(editor.titleSetsSwitchable(), c.to != OptionsPage::Program);
  }
}

TEST(OptionsEditorTest, PendingTitlesAreTakenOnceAndAFreshDialogHasNone) {
  OptionsEditor editor;
  editor.open();
  editor.keepPending({1, {"old title", "old track"}});
  // Taking hands over the titles and leaves the editor with none, so they can't be stored twice.
  const std::optional<PendingTitles> taken = editor.takePending();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->set, 1);
  EXPECT_EQ(taken->replaced, (std::vector<std::string>{"old title", "old track"}));
  EXPECT_FALSE(editor.pending());
  editor.restorePending(taken);  // a store that failed
  EXPECT_TRUE(editor.pending());
  // Titles are pending again at this point, so the checks below prove that closing and reopening
  // drops them.
  editor.close();
  editor.open();
  EXPECT_FALSE(editor.pending()) << "titles looked up for a disc that went are forgotten";
  EXPECT_EQ(editor.page(), OptionsPage::Tracks);
  EXPECT_EQ(editor.chosen().list, ChosenEntry::List::None);
}

}  // namespace
}  // namespace tuvo::player
