// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

// Runs a private Xvfb for the life of the object and works on its display, partly through xdotool
// in a shell and partly through xcb directly. The constructor sets display_ only once the server
// has reported its number, so an empty display_ stands for every way of failing to start. The
// other methods build on display_, so check running() before calling them.
extern char** environ;

namespace tuvo::testing {

XServer::XServer() {
  if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0) return;
  int ready[2];
  if (::pipe(ready) != 0) return;
  // Xvfb writes its display's number to the descriptor it is given once it listens. Without
  // -noreset it starts over whenever its last client leaves, and a program started in that
  // moment cannot connect: the tests start the program again and again.
  std::string fd = std::to_string(ready[1]);
  // The server inherits the pipe's write end, as pipe() sets no close-on-exec flag, and so can use
  // the same descriptor number.
  const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen",  "0",
                        "1024x768x24", "-nolisten",  "tcp",      "-noreset", nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ready[1]);
  if (spawned != 0) {
    // A failed spawn leaves pid_ unspecified; -1 keeps the destructor from signalling some other
    // process.
    pid_ = -1;
    ::close(ready[0]);
    return;
  }
  // Our copy of the write end is closed by now, so a server that dies early ends the pipe: poll
  // returns at once and read gives 0, instead of the full 20 s passing.
  pollfd wait{ready[0], POLLIN, 0};
  // One byte is held back from the read, so the text stays null-terminated: "3\n" becomes ":3".
  char number[16] = {};
  if (::poll(&wait, 1, 20000) == 1 && ::read(ready[0], number, sizeof number - 1) > 0)
    display_ = ":" + std::to_string(std::atoi(number));
  ::close(ready[0]);
}

XServer::~XServer() {
  // kill() with -1 would signal every process it may reach, hence the test. A server that started
  // but never reported its display is ended here too.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

std::string XServer::run(const std::string& command) const {
  std::string output;
  if (FILE* pipe = ::popen(("DISPLAY=" + display_ + " " + command).c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
  return output;
}

std::string XServer::windowOf(pid_t pid) const {
  std::string found =
      run("timeout 20 xdotool search --sync --onlyvisible --pid " + std::to_string(pid));
  // With several matches the first line is taken; with one, find() gives npos and substr() returns
  // the whole string.
  return found.substr(0, found.find('\n'));
}

std::vector<std::string> XServer::stackingOrder() const {
  std::vector<std::string> shown;
  xcb_connection_t* connection = xcb_connect(display_.c_str(), nullptr);
  if (xcb_connection_has_error(connection)) {
    // xcb_connect() returns an object even when it fails, and that object must still be released.
    xcb_disconnect(connection);
    return shown;
  }
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // The root's children come in stacking order, the lowest first.
  if (xcb_query_tree_reply_t* tree =
          xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr)) {
    xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
      xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
          connection, xcb_get_window_attributes(connection, children[i]), nullptr);
      // The attributes are null when a window vanished after the tree was read. Ids are written in
      // decimal, the form xdotool prints.
      if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
        shown.push_back(std::to_string(children[i]));
      std::free(attributes);
    }
    std::free(tree);
  }
  xcb_disconnect(connection);
  return shown;
}

bool XServer::click(const std::string& window, int x, int y) const {
  return std::system(("DISPLAY=" + display_ + " xdotool mousemove --window " + window + " " +
                      std::to_string(x) + " " + std::to_string(y) + " click 1")
                         .c_str()) == 0;
}

}  // namespace tuvo::testing
