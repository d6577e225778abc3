// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player with both its windows, and real mouse and keyboard input on their controls.

#include <memory>

#include "metadata/TitleLookup.h"
#include "platform/net/NetworkHttpClient.h"
#include "support/PlayerFixture.h"
#include "views/options/OptionsDialog.h"
#include "views/panel/DeckPanel.h"

namespace tuvo::testing {

class WindowsFixture : public PlayerFixture {
 protected:
  WindowsFixture();
  ~WindowsFixture() override;

  // Errors are shown as the program shows them, in its message boxes (recorded in the tests),
  // together with the windows' own messages.
  void guarded(const std::function<void()>& operation) override;
  std::vector<std::string> errors() const override;

  // Makes the player and its windows, places the panel and switches the power on before the
  // panel is first shown, as the program does.
  void start() override;
  void stop() override;

  // Real mouse input at the centre of a control.
  void click(widgets::Control& control);
  void rightPress(widgets::Control& control);
  void press(widgets::Control& control, int qtButton);
  void release(widgets::Control& control, int qtButton);
  void hover(widgets::Control& control);
  // The dialog's lists, tabs and edit box, under the mouse and the keyboard.
  void clickLine(widgets::ListBox& list, int row);
  void doubleClickLine(widgets::ListBox& list, int row);
  void clickTab(widgets::TabControl& tabs, int index);
  void typeInto(widgets::Edit& edit, const char* utf8);  // replaces the selected text
  void pressEnter(widgets::Edit& edit);

  // Titles are looked up over HTTP, as in the program (the tests' servers are local).
  std::unique_ptr<http::HttpClient> http = net::makeHttpClient(metadata::kLookupUserAgent);
  metadata::TitleLookup titleLookup{*http};
  std::unique_ptr<views::DeckPanel> panel;
  std::unique_ptr<views::OptionsDialog> options;
};

}  // namespace tuvo::testing
