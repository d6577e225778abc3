// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The launch's side of one deck per drive, on libdbus, on a thread of its own: neither Qt's
// session bus nor libdbus's handshake with the bus has a deadline (a wedged bus keeps either
// waiting for ever), so the launch waits for that thread at most the deadline and goes on
// without it.
#include "desktop/DeckHandover.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace tuvo::desktop {
namespace {

struct ConnectionClose {
  void operator()(DBusConnection* connection) const {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
  }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionClose>;

struct MessageUnref {
  void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

// A DBusError that frees itself.
struct Error {
  Error() { dbus_error_init(&error); }
  ~Error() { dbus_error_free(&error); }
  Error(const Error&) = delete;
  Error& operator=(const Error&) = delete;
  bool is(const char* name) const { return dbus_error_has_name(&error, name); }
  std::string text() const { return error.message ? error.message : "unknown error"; }
  DBusError error;
};

// Where the session bus is: as the session says, else the user's bus in the runtime folder, as
// libdbus itself looks. Nothing when there is none.
std::string sessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
    return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return {};
  std::string socket = std::string(runtime) + "/bus";
  struct stat info {};
  if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode)) return {};
  return "unix:path=" + socket;
}

bool timedOut(const Error& error) {
  return error.is(DBUS_ERROR_NO_REPLY) || error.is(DBUS_ERROR_TIMEOUT) ||
         error.is(DBUS_ERROR_TIMED_OUT);
}

void appendStringEntry(DBusMessageIter& dictionary, const char* key, const std::string& value) {
  DBusMessageIter entry, variant;
  const char* text = value.c_str();
  dbus_message_iter_open_container(&dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
  dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(&dictionary, &entry);
}

// org.freedesktop.Application's Open (with arguments) or Activate (without), with the startup
// id and activation token as its platform data.
Message launchCall(const std::string& busName, const Launch& launch) {
  const bool opens = !launch.arguments.empty();
  Message call(dbus_message_new_method_call(busName.c_str(), kDeckObjectPath,
                                            "org.freedesktop.Application",
                                            opens ? "Open" : "Activate"));
  if (!call) return nullptr;
  dbus_message_set_auto_start(call.get(), false);  // a deck is never started by the bus
  DBusMessageIter arguments, list, platformData;
  dbus_message_iter_init_append(call.get(), &arguments);
  if (opens) {
    dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "s", &list);
    for (const std::string& argument : launch.arguments) {
      // D-Bus strings are UTF-8; an argument that is not is handed over as nothing.
      const char* text = dbus_validate_utf8(argument.c_str(), nullptr) ? argument.c_str() : "";
      dbus_message_iter_append_basic(&list, DBUS_TYPE_STRING, &text);
    }
    dbus_message_iter_close_container(&arguments, &list);
  }
  dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &platformData);
  if (!launch.startupId.empty() && dbus_validate_utf8(launch.startupId.c_str(), nullptr))
    appendStringEntry(platformData, "desktop-startup-id", launch.startupId);
  if (!launch.activationToken.empty() &&
      dbus_validate_utf8(launch.activationToken.c_str(), nullptr))
    appendStringEntry(platformData, "activation-token", launch.activationToken);
  dbus_message_iter_close_container(&arguments, &platformData);
  return call;
}

}  // namespace

std::string deckBusName(const std::string& driveIdentity) {
  // FNV-1a: a bus name may hold only letters, digits and "_", and the identity is a path.
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char c : driveIdentity) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("io.github.tuvo32.Drive.d") + hex;
}

// What the asking thread found, and whether the launch still waits for it.
struct Asking {
  std::mutex mutex;
  std::condition_variable answered;
  std::optional<Handover> handover;  // guarded by mutex
  std::string whyNot;                // guarded by mutex
  bool abandoned = false;            // guarded by mutex: the launch went on without an answer
};

namespace {

// What is left until the deadline, for a libdbus call: at least a millisecond, as libdbus takes
// no timeout as "its default", 25 s.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return int(std::max<long long>(1, left.count()));
}

// Hands the launch over on a connection of the thread's own, every call after the handshake
// ending by the launch's own deadline.
Handover ask(const std::string& busName, const Launch& launch,
             std::chrono::steady_clock::time_point deadline, Asking& asking, std::string& whyNot) {
  const std::string address = sessionBusAddress();
  if (address.empty()) {
    whyNot = "no session bus";
    return Handover::NoBus;
  }
  Error error;
  Connection bus(dbus_connection_open_private(address.c_str(), &error.error));
  if (!bus) {
    whyNot = "no session bus (" + error.text() + ")";
    return Handover::NoBus;
  }
  dbus_connection_set_exit_on_disconnect(bus.get(), false);
  // The bus's greeting: the first answer, and the one a wedged bus never gives.
  Message hello(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS,
                                             "Hello"));
  Message welcome(dbus_connection_send_with_reply_and_block(
      bus.get(), hello.get(), millisecondsUntil(deadline), &error.error));
  if (!welcome) {
    whyNot = "the session bus does not answer (" + error.text() + ")";
    return timedOut(error) ? Handover::BusDoesNotAnswer : Handover::NoBus;
  }
  {
    // A bus that answered too late: the launch has opened a deck of its own meanwhile.
    std::lock_guard lock(asking.mutex);
    if (asking.abandoned) return Handover::BusDoesNotAnswer;
  }
  Message call = launchCall(busName, launch);
  if (!call) {
    whyNot = "out of memory";
    return Handover::NoDeck;
  }
  Message reply(dbus_connection_send_with_reply_and_block(
      bus.get(), call.get(), millisecondsUntil(deadline), &error.error));
  if (reply) return Handover::HandedOver;
  if (timedOut(error)) {
    // The bus answers but the deck does not: a deck of this launch's own opens, and finds the
    // drive in use.
    whyNot = "the deck that holds the drive does not answer (" + error.text() + ")";
    return Handover::NoDeck;
  }
  if (!error.is(DBUS_ERROR_SERVICE_UNKNOWN) && !error.is(DBUS_ERROR_NAME_HAS_NO_OWNER))
    whyNot = "the deck that holds the drive refused the launch (" + error.text() + ")";
  return Handover::NoDeck;
}

}  // namespace

HandoverQuestion::HandoverQuestion(const std::string& busName, const Launch& launch,
                                   std::chrono::milliseconds deadline)
    : asking_(std::make_shared<Asking>()),
      deadline_(std::chrono::steady_clock::now() + deadline),
      deadlineMs_(deadline.count()) {
  // Nothing joins the thread: it may wait on the bus for as long as the bus is wedged, and ends
  // with the bus's answer or with the process.
  std::thread([asking = asking_, busName, launch, until = deadline_] {
    std::string why;
    Handover handover = ask(busName, launch, until, *asking, why);
    std::lock_guard lock(asking->mutex);
    asking->handover = handover;
    asking->whyNot = std::move(why);
    asking->answered.notify_all();
  }).detach();
}

Handover HandoverQuestion::answer(std::string& whyNot) {
  std::unique_lock lock(asking_->mutex);
  if (!asking_->answered.wait_until(lock, deadline_,
                                    [&] { return asking_->handover.has_value(); })) {
    asking_->abandoned = true;
    whyNot = "the session bus does not answer within " + std::to_string(deadlineMs_) + " ms";
    return Handover::BusDoesNotAnswer;
  }
  whyNot = asking_->whyNot;
  return *asking_->handover;
}

}  // namespace tuvo::desktop
