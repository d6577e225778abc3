// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the window system: X11, XWayland or Wayland, as the session offers.
#include "platform/widgets/WindowSystem.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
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

xcb_connection_t* x11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(
          connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
          nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The startup notification protocol's messages to the root window: the text in pieces of 20
// bytes, the first of type _NET_STARTUP_INFO_BEGIN, the rest _NET_STARTUP_INFO, the last one
// ending with its NUL.
void sendStartupMessage(xcb_connection_t* connection, xcb_window_t from, xcb_window_t root,
                        const std::string& text) {
  const xcb_atom_t begin = internAtom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = internAtom(connection, "_NET_STARTUP_INFO");
  const std::size_t length = text.size() + 1;
  for (std::size_t sent = 0; sent < length; sent += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = from;
    event.type = sent == 0 ? begin : more;
    std::memcpy(event.data.data8, text.c_str() + sent, std::min<std::size_t>(20, length - sent));
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                   reinterpret_cast<const char*>(&event));
  }
}

// The X server time a startup id carries ("..._TIME12345"), or 0.
std::uint32_t startupTime(const std::string& startupId) {
  std::size_t at = startupId.rfind("_TIME");
  if (at == std::string::npos) return 0;
  char* end = nullptr;
  unsigned long time = std::strtoul(startupId.c_str() + at + 5, &end, 10);
  return end && *end == '\0' ? std::uint32_t(time) : 0;
}

// A startup id as a value of the protocol's "key=value" text: quoted, with its quotes and
// backslashes escaped.
std::string quotedValue(const std::string& value) {
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// Whether the X window manager lists the hint in its _NET_SUPPORTED; without a window manager
// nothing is.
bool windowManagerSupports(xcb_connection_t* connection, const char* hint) {
  const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
  const xcb_atom_t wanted = internAtom(connection, hint);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  if (!screen || supported == XCB_ATOM_NONE || wanted == XCB_ATOM_NONE) return false;
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, screen->root, supported, XCB_ATOM_ATOM, 0, 4096),
          nullptr),
      &std::free);
  if (!reply || reply->format != 32) return false;
  auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
  return std::find(atoms, atoms + count, wanted) != atoms + count;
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
  xcb_connection_t* connection = x11Connection();
  if (!connection) return true;  // not X after all: nothing known against it
  return windowManagerSupports(connection, "_NET_WM_STATE_ABOVE");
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

namespace {

void activateOnX11(xcb_connection_t* connection, QWidget& window, const std::string& startupId) {
  const auto id = xcb_window_t(window.winId());
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const std::uint32_t time = startupTime(startupId);
  window.raise();
  if (time != 0 && windowManagerSupports(connection, "_NET_ACTIVE_WINDOW")) {
    // Asked as the application, with the time of the user's action that launched it, so the
    // window manager's focus stealing prevention lets the window have the focus.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = internAtom(connection, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1;
    event.data.data32[1] = time;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
  } else {
    window.activateWindow();
  }
  if (!startupId.empty()) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                        internAtom(connection, "_NET_STARTUP_ID"),
                        internAtom(connection, "UTF8_STRING"), 8, std::uint32_t(startupId.size()),
                        startupId.data());
    sendStartupMessage(connection, id, root, "remove: ID=" + quotedValue(startupId));
  }
  xcb_flush(connection);
}

}  // namespace

void nameWindowForDesktop(QWidget& window) {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return;
  // Instance and class, each ending with its NUL.
  const std::string name = QGuiApplication::desktopFileName().toStdString();
  const std::string wmClass = name + '\0' + name + '\0';
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
                      XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, std::uint32_t(wmClass.size()),
                      wmClass.data());
}

void activateForLaunch(QWidget& window, const std::string& startupId,
                       const std::string& activationToken) {
  if (window.isMinimized()) window.showNormal();
  if (xcb_connection_t* connection = x11Connection()) {
    activateOnX11(connection, window, startupId);
    return;
  }
  // Qt's Wayland client activates the window with the token it finds here, once.
  if (!activationToken.empty() &&
      QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(activationToken));
  window.raise();
  window.activateWindow();
}

}  // namespace tuvo::widgets
