// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's events bound to the player, and the questions a title lookup asks the user.
#include <cstdio>

#include "platform/text/Cp932.h"
#include "platform/widgets/Application.h"
#include "player/LookedUpTitles.h"
#include "views/options/OptionsDialog.h"

namespace tuvo::views {

using tuvo::widgets::Application;

// User input is turned into calls on the player, and the controls are redrawn from the events it
// sends back. The button and the Enter key both store a title through storeTitle, which first
// checks its characters. A lookup runs in two parts: lookUpTitles starts it with a callback, and
// takeLookupResult later asks the user and hands over the chosen titles. The handlers keep
// references to the player, so it must outlive the dialog.
void OptionsDialog::bindInput() {
  player::Player& deck = player_;
  pages.onChanging = [](bool& allow) { allow = true; };
  pages.onChange = [this] { player_.showOptionsPage(player::OptionsPage(pages.tabIndex())); };
  storeTitleButton.onClick = [this] { storeTitle(); };
  titleEdit.onChange = [this] { player_.editTitleText(titleEdit.text()); };
  titleEdit.onKeyPress = [this](char& key) {
    if (key != 13) return;
    // Clearing the key marks Enter as used up, so the edit box does not handle it as well.
    key = 0;
    storeTitle();
  };
  for (tuvo::widgets::ListBox* list : {&titleList, &artistList, &trackList}) {
    list->onEnter = [&deck] { deck.enterEntryList(); };
  }
  titleList.onClick = [&deck] { deck.chooseTitleLine(); };
  artistList.onClick = [&deck] { deck.chooseArtistLine(); };
  trackList.onClick = [this] {
    // With no line chosen the index is -1, which is not a track line and is not passed on.
    if (trackList.itemIndex() >= 0) player_.chooseTrackLine(trackList.itemIndex());
  };
  titleSetChoice.onChange = [this] { player_.chooseTitleSet(titleSetChoice.itemIndex()); };
  closeButton.onClick = [&deck] { deck.closeOptions(); };
  window.onClose = [&deck] { deck.closeOptions(); };
  programList.onClick = [this] { player_.chooseProgramStep(programList.itemIndex()); };
  programList.onDblClick = [&deck] { deck.giveBackProgramStep(); };
  giveBackButton.onClick = [&deck] { deck.giveBackProgramStep(); };
  stepUpButton.onClick = [&deck] { deck.moveProgramStepUp(); };
  stepDownButton.onClick = [&deck] { deck.moveProgramStepDown(); };
  clearProgramButton.onClick = [&deck] { deck.clearProgramDraft(); };
  storeProgramButton.onClick = [&deck] { deck.storeProgramDraft(); };
  lookupButton.onClick = [this] { lookUpTitles(); };
  window.onShow = [this] { discCode.setCaption(""); };
}

void OptionsDialog::storeTitle() {
  // What the code page cannot hold is never stored as something else: say which character.
  if (!player_.lookedUpPending()) {
    if (char32_t bad = titleEdit.unencodable()) {
      char code[32];
      // The code has at least four hex digits: é, which code page 932 lacks, is shown as U+00E9.
      std::snprintf(code, sizeof code, "U+%04X", unsigned(bad));
      Application::instance().showMessage(std::string(code) +
                                          SJIS(" の文字はタイトルに使えません。"));
      return;
    }
  }
  player_.storeTitleText(titleEdit.text());
}

void OptionsDialog::lookUpTitles() {
  bool started = player_.lookUpTitles(
      [this](const metadata::LookupResult& result) { takeLookupResult(result); });
  // A false result only says that no lookup began; one that finds nothing is reported in
  // takeLookupResult.
  if (!started) Application::instance().showMessage(SJIS("ディスクがありません。"));
}

// The user picks one source; what code page 932 cannot hold is shown as the nearest characters
// it can, and the user says whether to take them.
void OptionsDialog::takeLookupResult(const metadata::LookupResult& result) {
  Application& application = Application::instance();
  if (result.candidates.empty()) {
    application.showMessage(player::nothingFoundText(result));
    return;
  }
  std::vector<std::string> lines = player::candidateLines(result);
  std::optional<int> chosen = application.chooseItem(SJIS("どのタイトルを使いますか？"), lines);
  // Cancelling the choice leaves the present titles as they are. The index is used for
  // result.candidates below, so the lines must match the candidates one for one.
  if (!chosen || *chosen < 0 || *chosen >= int(lines.size())) return;
  player::FittedTitles fitted =
      player::fitTitles(result.candidates[std::size_t(*chosen)], player_.trackCount());
  // The question is asked only if fitting replaced something; a no drops the whole candidate.
  if (!fitted.replaced.empty() &&
      !application.ask(SJIS("使えない文字を近い文字に置き換えます。よろしいですか？") +
                       fitted.replaced)) {
    return;
  }
  // Nothing is written from here; the titles go to the player, and storing them is a separate step
  // for the user.
  player_.fillLookedUpTitles(fitted.entries);
}

}  // namespace tuvo::views
