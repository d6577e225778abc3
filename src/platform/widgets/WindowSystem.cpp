// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/WindowSystem.h"

#include <QGuiApplication>
#include <cstdlib>

namespace tuvo::widgets {
namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

std::optional<std::string> chooseWindowSystem() {
  // The panel is small and redraws a few figures a second: through X's shared memory each
  // redraw costs a round trip to the server and wake-ups of two threads, more than sending the
  // few pixels themselves.
  if (!std::getenv("QT_XCB_NO_MITSHM")) setenv("QT_XCB_NO_MITSHM", "1", 1);
  if (isSet("QT_QPA_PLATFORM")) return std::nullopt;
  const char* session = std::getenv("XDG_SESSION_TYPE");
  bool wayland = isSet("WAYLAND_DISPLAY") || (session && std::string(session) == "wayland");
  if (isSet("DISPLAY")) {
    if (wayland) setenv("QT_QPA_PLATFORM", "xcb", 1);
    return std::nullopt;
  }
  if (wayland) {
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    return std::nullopt;
  }
  return "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

WindowSystemAbilities windowSystemAbilities() {
  // A Wayland client can neither learn nor choose where its window stands, the protocol has no
  // way to keep a window above the others, and the title bar Qt draws there offers to maximise
  // any window.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    return {.tellsWindowPlace = false, .keepsOnTop = false, .framesFixedWindows = false};
  return {};
}

}  // namespace tuvo::widgets
