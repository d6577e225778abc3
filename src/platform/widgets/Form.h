// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window: caption, client size with a fixed single border, no maximise button, the place of
// its outer frame, show, hide and close with their events, and always-on-top. On a window
// system that cannot place windows or keep them on top (Wayland) the window says so instead of
// pretending: no place to store, and a problem said once for a refused always-on-top.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/Control.h"

namespace tuvo::widgets {

class Form : public Control {
 public:
  explicit Form(std::string name);

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);

  // Fixes the client area: the user can neither resize nor maximise the window.
  void setFixedClientSize(int width, int height);
  // The width of the outer frame; the client area takes what the frame leaves of it.
  void setOuterWidth(int width);
  int clientWidth() const;
  int clientHeight() const;

  // The outer frame's top-left corner and size on the screen.
  void moveTo(int left, int top);
  int frameLeft() const;
  int frameTop() const;
  struct Place {
    int left = 0;
    int top = 0;
  };
  // The outer frame's top-left corner as the window system tells it; nothing where it cannot.
  std::optional<Place> framePlace() const;
  int outerWidth() const;
  int outerHeight() const;

  void show();  // nothing when it shows already
  void hide();
  void close();  // runs onClose; the main form's close ends the message loop
  void raise();
  // Shows the window and brings it to the front for a launch that another process handed to
  // this one, with that launch's startup id (X11) or activation token (Wayland).
  void raiseForLaunch(const std::string& startupId, const std::string& activationToken);
  bool showing() const;
  // Whether one of its controls has the window's focus (or will have it as it opens).
  bool hasFocusedControl() const;
  // Asks the window system to keep the window above the others, or no longer; the window is
  // neither hidden nor moved nor made anew. Nothing when it is so already.
  void setStayOnTop(bool onTop);
  bool stayOnTop() const { return stayOnTop_; }
  // The window belongs to owner: the window system keeps it with, and above, its owner.
  void setOwner(Form& owner) { owner_ = &owner; }
  void setIcon(const std::vector<std::string>& rows16Colours);
  void setMainForm(bool main) { mainForm_ = main; }
  // The main window is read as the application's frame, any other as a dialog.
  bool mainForm() const { return mainForm_; }

  // Has a screen reader say text (UTF-8) now, whatever has the focus: a notification of the
  // window's, as the desktop's own notifications are read.
  void announce(const std::string& utf8);

  std::function<void()> onClose;
  std::function<void()> onShow;

 private:
  friend class FormWidget;
  std::string caption_;
  bool mainForm_ = false;
  bool stayOnTop_ = false;
  bool toldStayOnTopRefused_ = false;
  Form* owner_ = nullptr;
};

}  // namespace tuvo::widgets
