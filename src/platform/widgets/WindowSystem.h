// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which window system the player's windows go to, and what that system lets a program do.

#include <optional>
#include <string>

class QWidget;

namespace tuvo::widgets {

// Chooses Qt's platform before the application is made, unless the user's QT_QPA_PLATFORM
// already did: on a Wayland session with XWayland the windows go through XWayland (xcb), where
// a window can be placed and kept on top; without XWayland they go to Wayland itself. Returns
// why no window can be opened when there is no display at all. X's shared memory is left
// unused unless the user's QT_XCB_NO_MITSHM says otherwise.
std::optional<std::string> chooseWindowSystem();

// What the window system in use allows, once the application is made.
struct WindowSystemAbilities {
  bool tellsWindowPlace = true;    // a window's place on the screen can be read and set
  bool keepsOnTop = true;          // a window can ask to stay above the others
  bool framesFixedWindows = true;  // the frame of a fixed-size window offers no maximise
};
WindowSystemAbilities windowSystemAbilities();

// Whether asking to keep a window on top has any effect now: not on Wayland, and on X only
// when the window manager says it honours the request (asked each time, as a window manager
// can come and go).
bool windowSystemKeepsOnTop();

// Names a top-level window for the desktop before it is first mapped: on X11 its WM_CLASS is
// the desktop entry's id, so a dock matches the window to the entry (Wayland takes the id from
// the application's desktop file name).
void nameWindowForDesktop(QWidget& window);

// Brings a shown window to the front for a launch handed over by another process: on X11 with
// the launch's startup id (its _TIME stamp lets the window manager give the focus, and the
// launch's startup notification is ended), on Wayland with its xdg-activation token.
void activateForLaunch(QWidget& window, const std::string& startupId,
                       const std::string& activationToken);

}  // namespace tuvo::widgets
