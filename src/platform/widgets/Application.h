// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application: its title, the message loop, the screen's size, and the error boundary
// around every event handler with its error box.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/diagnostics/Diagnostics.h"
#include "platform/widgets/WindowSystem.h"

class QApplication;
class QTranslator;

namespace tuvo::widgets {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

class Application {
 public:
  // Makes the Qt application: the classic style and colours, the panel's font face drawn
  // with IPAPGothic, and what screen readers hear in the desktop's language. The window system is
  // the one chooseWindowSystem() chose; when Qt cannot open it, one line goes to standard error and
  // the program ends with status 1.
  // Problems, the toolkit's held start-up messages among them, go to the reporter.
  Application(int& argc, char** argv, diagnostics::Reporter& reporter);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application& instance();
  // Where the windows say their problems.
  diagnostics::Reporter& reporter() const { return reporter_; }
  // The version of the toolkit the controls are drawn with.
  static std::string toolkitVersion();

  void setTitle(const std::string& title);  // code page 932
  const std::string& title() const { return title_; }

  int run();
  void quit();
  ScreenSize screenSize() const;

  // Shows text (code page 932) in a modal error box, or records it when recording is on.
  void showError(const std::string& text);
  // Shows an information box with the text; recorded like errors when recording is on.
  void showMessage(const std::string& text);
  // Asks the user to pick one of the items (code page 932); nothing when they cancel.
  std::optional<int> chooseItem(const std::string& prompt, const std::vector<std::string>& items);
  // Asks a yes-or-no question; true for yes.
  bool ask(const std::string& question);
  // While recording, questions are recorded like messages and answered with these.
  void setRecordedAnswers(std::optional<int> choice, bool yes) {
    recordedChoice_ = choice;
    recordedYes_ = yes;
  }
  void setRecordMessages(bool record) { recordMessages_ = record; }
  const std::vector<std::string>& recordedMessages() const { return recorded_; }
  void clearRecordedMessages() { recorded_.clear(); }

  // Asks handler to close the program as the user would when the system asks it to end: on
  // SIGTERM, SIGINT or SIGHUP, and when the session manager logs the user out.
  void onTerminationRequest(std::function<void()> handler);

  // The error boundary: an exception that escapes handler is shown in the error box, the rest
  // of the handler does not run, and the program goes on.
  static void runGuarded(const std::function<void()>& handler);

 private:
  void showBox(const std::string& text, bool error);

  diagnostics::Reporter& reporter_;
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<QTranslator> translator_;
  std::unique_ptr<class TerminationWatch> terminationWatch_;
  std::string title_;
  bool recordMessages_ = false;
  std::optional<int> recordedChoice_;
  bool recordedYes_ = false;
  std::vector<std::string> recorded_;
};

}  // namespace tuvo::widgets
