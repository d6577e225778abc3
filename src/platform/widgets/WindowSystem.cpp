// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the window system: X11, XWayland or Wayland, as the session offers.
#include "platform/widgets/WindowSystem.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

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

namespace {

// Whether the X window manager says it keeps windows above others (_NET_WM_STATE_ABOVE in
// its _NET_SUPPORTED); without a window manager, or with one that does not (Weston's), the
// request does nothing.
bool windowManagerKeepsOnTop() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return true;  // not X after all: nothing known against it
  auto atom = [connection](const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  };
  const xcb_atom_t supported = atom("_NET_SUPPORTED"), above = atom("_NET_WM_STATE_ABOVE");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen || supported == XCB_ATOM_NONE || above == XCB_ATOM_NONE) return false;
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, screen->root, supported, XCB_ATOM_ATOM, 0, 4096),
          nullptr),
      &std::free);
  if (!reply || reply->format != 32) return false;
  auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
  return std::find(atoms, atoms + count, above) != atoms + count;
}

}  // namespace

bool windowSystemKeepsOnTop() {
  if (!windowSystemAbilities().keepsOnTop) return false;
  if (QGuiApplication::platformName() == QLatin1String("xcb")) return windowManagerKeepsOnTop();
  return true;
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
