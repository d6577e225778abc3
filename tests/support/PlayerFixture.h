#pragma once
// Both windows over a simulated drive, on the manual clock, with the catalogue files in a
// fresh folder; and real mouse input on the panel's controls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "options/Sub.h"
#include "platform/mci/SimulatedDrive.h"
#include "platform/time/Clock.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/TabControl.h"
#include "support/TempFolder.h"

namespace tuvo::testing {

class PlayerFixture : public ::testing::Test {
 protected:
  PlayerFixture();
  ~PlayerFixture() override;

  // Makes the windows, which switches the power on with whatever the drive holds.
  void start();
  // Lengths in whole seconds, or in frames for the detailed ones.
  void insertDiscOfSeconds(const std::vector<int>& seconds);
  // Takes the disc out, lets the panel notice it (after any pending message), and puts the
  // given one in; the next tick loads it.
  void changeDisc(const std::vector<long>& trackFrames);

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

  void advance(int ms) { clock.advance(ms); }
  std::vector<std::string> commands() const { return drive->describedCommands(); }
  std::string catalogue(int file) const;
  std::vector<std::string> errors() const;

  TempFolder folder;
  timing::ManualClock clock;
  std::shared_ptr<mci::SimulatedDrive> drive = std::make_shared<mci::SimulatedDrive>(clock);
  std::unique_ptr<TfrmMain> main;
  std::unique_ptr<TfrmSub> sub;
};

// A UTF-8 literal as the code page 932 bytes the player holds.
std::string sjis(const char* utf8);

}  // namespace tuvo::testing
