// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up as the X server sees it: starts a command and prints the milliseconds (to a tenth) from
// just before its start to the map of its first top-level window (a window whose _NET_WM_PID is the
// command's), told by the server itself, so nothing polls and nothing competes with the command
// for the processor. Then ends the command. Prints nothing and fails when no window comes within
// ten seconds. With --resident-after MS, also prints the command's resident memory in kB that
// many milliseconds after the map, as it runs on.
//   DISPLAY=:88 mapped_after [--resident-after MS] COMMAND [ARGUMENT...]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection,
                            xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name),
                            nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The process a window says it belongs to, or -1.
long pidOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t wmPid) {
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(
          connection, xcb_get_property(connection, 0, window, wmPid, XCB_ATOM_CARDINAL, 0, 1),
          nullptr),
      &std::free);
  if (!reply || xcb_get_property_value_length(reply.get()) != 4) return -1;
  return long(*static_cast<std::uint32_t*>(xcb_get_property_value(reply.get())));
}

// Resident memory of a process, in kB, from /proc; -1 when it is gone.
long residentKb(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
  std::unique_ptr<FILE, decltype(&std::fclose)> status(std::fopen(path, "r"), &std::fclose);
  if (!status) return -1;
  char line[256];
  while (std::fgets(line, sizeof line, status.get())) {
    long kb = 0;
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) return kb;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  long residentAfterMs = -1;
  if (argc >= 3 && std::strcmp(argv[1], "--resident-after") == 0) {
    residentAfterMs = std::atol(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: mapped_after [--resident-after MS] COMMAND [ARGUMENT...]\n");
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "mapped_after: no X server\n");
    return 1;
  }
  const xcb_atom_t wmPid = atom(connection, "_NET_WM_PID");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_request_check(connection, xcb_change_window_attributes_checked(connection, screen->root,
                                                                     XCB_CW_EVENT_MASK, &mask));

  const Clock::time_point began = Clock::now();
  pid_t child = -1;
  // Only the figure goes to standard output.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&child, argv[1], &quiet, nullptr, argv + 1, environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    std::fprintf(stderr, "mapped_after: cannot start %s\n", argv[1]);
    return 1;
  }
  double mappedMs = -1;
  const Clock::time_point deadline = began + std::chrono::seconds(10);
  while (mappedMs < 0 && Clock::now() < deadline) {
    pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (poll(&ready, 1, int(left > 0 ? left : 0)) <= 0) continue;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const Clock::time_point seen = Clock::now();
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && mappedMs < 0) {
        auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (!map->override_redirect && pidOf(connection, map->window, wmPid) == child) {
          mappedMs = std::chrono::duration<double, std::milli>(seen - began).count();
        }
      }
      std::free(event);
    }
    if (xcb_connection_has_error(connection)) break;
  }
  long resident = -1;
  if (mappedMs >= 0 && residentAfterMs >= 0) {
    // The X server's events are left unread meanwhile: the command runs on as it would.
    std::this_thread::sleep_for(std::chrono::milliseconds(residentAfterMs));
    resident = residentKb(child);
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  xcb_disconnect(connection);
  if (mappedMs < 0) {
    std::fprintf(stderr, "mapped_after: no window from %s within 10 s\n", argv[1]);
    return 1;
  }
  if (residentAfterMs >= 0) {
    std::printf("%.1f %ld\n", mappedMs, resident);
  } else {
    std::printf("%.1f\n", mappedMs);
  }
  return 0;
}
