// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options dialog's own state: whether it is shown, its page, the line chosen in its lists,
// the text typed in the title editor, the looked-up titles waiting to be stored (and what they
// replaced), whether a lookup runs, and the program being drafted. The player fills the titles
// and the draft from the disc; this holds what the dialog's moves make of them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/ProgramDraft.h"

namespace tuvo::player {

// The options dialog's three pages.
enum class OptionsPage { Tracks = 0, Titles = 1, Program = 2 };

// Which line of the title editor's lists is chosen: the disc's title, the artist or a track's
// line (its index in the track list).
struct ChosenEntry {
  enum class List { None, Title, Artist, Track } list = List::None;
  int line = -1;
};

// Looked-up titles put into a title set and not yet stored: the set, and the entries they
// replaced, to be put back when they are dropped.
struct PendingTitles {
  int set = 0;
  std::vector<std::string> replaced;
};

class OptionsEditor {
 public:
  bool shown() const { return shown_; }
  OptionsPage page() const { return page_; }
  const ChosenEntry& chosen() const { return chosen_; }
  const std::string& text() const { return text_; }
  ProgramDraft& draft() { return draft_; }
  const ProgramDraft& draft() const { return draft_; }
  bool lookupRuns() const { return lookupRuns_; }
  const std::optional<PendingTitles>& pending() const { return pending_; }
  // The title line switches sets, except on the program page.
  bool titleSetsSwitchable() const { return page_ != OptionsPage::Program; }
  // The lookup button works on the titles page while no lookup runs.
  bool lookupUsable() const { return page_ == OptionsPage::Titles && !lookupRuns_; }

  // It comes up on the track list, nothing chosen, nothing pending.
  void open();
  void close() { shown_ = false; }
  // Leaving the program page forgets the line chosen; the titles page starts with no text typed
  // and its lookup button free.
  void turnTo(OptionsPage page);
  void choose(ChosenEntry entry) { chosen_ = entry; }
  void forgetChoice() { chosen_ = {}; }
  void type(std::string text) { text_ = std::move(text); }
  void setLookupRuns(bool runs) { lookupRuns_ = runs; }
  void keepPending(PendingTitles titles) { pending_ = std::move(titles); }
  // The pending titles, handed back and no longer pending.
  std::optional<PendingTitles> takePending() { return std::exchange(pending_, std::nullopt); }
  // Puts back what takePending() took (a store that failed).
  void restorePending(std::optional<PendingTitles> titles) { pending_ = std::move(titles); }

 private:
  bool shown_ = false;
  OptionsPage page_ = OptionsPage::Tracks;
  ChosenEntry chosen_;
  std::string text_;
  ProgramDraft draft_;
  bool lookupRuns_ = false;
  std::optional<PendingTitles> pending_;
};

}  // namespace tuvo::player
