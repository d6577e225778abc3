// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry: the command line, which drive, where the catalogue lives, the application, its
// two windows and the message loop.
#include <QDBusConnection>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/CommandLine.h"
#include "app/DriveSetting.h"
#include "app/LookupCommand.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueFolder.h"
#include "desktop/DeckHandover.h"
#include "desktop/DeckService.h"
#include "desktop/MediaControls.h"
#include "desktop/PlayerMediaTarget.h"
#include "metadata/TitleLookup.h"
#include "platform/diagnostics/Diagnostics.h"
#include "platform/http/ModuleHttpClient.h"
#include "platform/time/Clock.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/PictureCheck.h"
#include "platform/widgets/WindowSystem.h"
#include "player/Player.h"
#include "views/options/OptionsDialog.h"
#include "views/panel/DeckPanel.h"

namespace tuvo::app {
namespace {

// Qt's own arguments go on to Qt; ours have been taken.
std::vector<char*> toolkitArgv(char* programName, std::vector<std::string>& toolkitArguments) {
  std::vector<char*> argv{programName};
  for (std::string& argument : toolkitArguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

// What was printed must reach its reader: a full disc or a closed pipe is an error too.
int withOutputWritten(int status, diagnostics::Reporter& reporter) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    reporter.error("", std::string("cannot write the output: ") + std::strerror(errno));
    return 1;
  }
  return status;
}

// How long a launch waits for the session bus, and for a running deck, to answer.
constexpr std::chrono::milliseconds kBusDeadline{250};

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Whether the deck that already plays the launch's drive took the launch. A bus that does not
// answer is left alone for the rest of the session, so that neither the media controls nor the
// screen readers' bridge waits on it.
bool handedToRunningDeck(desktop::HandoverQuestion& question, const std::string& driveShown,
                         diagnostics::Reporter& reporter) {
  std::string whyNot;
  switch (question.answer(whyNot)) {
    case desktop::Handover::HandedOver:
      reporter.note("", driveShown +
                            " is played by the deck already open; it is brought to "
                            "the front");
      return true;
    case desktop::Handover::BusDoesNotAnswer:
      reporter.warn("", whyNot + ": no media controls and no screen reader for this deck");
      setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
      return false;
    case desktop::Handover::NoDeck:
      if (!whyNot.empty()) reporter.warn("", whyNot);
      return false;
    case desktop::Handover::NoBus:
      return false;
  }
  return false;
}

}  // namespace

int run(int argc, char** argv) {
  // The program's problems go to standard error, a line each, as a desktop's journal takes them:
  // this reporter is handed to everything that may meet one.
  diagnostics::Reporter& reporter = diagnostics::standardError();
  auto parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed) {
    reporter.report(parsed.problem());
    return 2;
  }
  CommandLine line = std::move(parsed).value();
  for (const std::string& why : line.notOpened) reporter.warn("", why);
  if (line.help) {
    std::fputs(usageText().c_str(), stdout);
    return withOutputWritten(0, reporter);
  }
  if (line.version) {
    std::printf("Tuvo32 2.08\n%s\n%s", tuvo::widgets::Application::toolkitVersion().c_str(),
                tuvo::app::libraryVersions().c_str());
    return withOutputWritten(0, reporter);
  }

  std::vector<char*> qtArgv = toolkitArgv(argv[0], line.toolkitArguments);
  int qtArgc = int(qtArgv.size()) - 1;
  if (line.lookup) {
    return withOutputWritten(
        runLookupCommand(
            qtArgc, qtArgv.data(), line,
            catalogue::catalogueFolder(line.catalogueFolder, catalogue::programFolder()), reporter),
        reporter);
  }
  if (auto noDisplay = tuvo::widgets::chooseWindowSystem()) {
    reporter.error("", *noDisplay);
    return 1;
  }
  // One deck per drive: a launch for a drive that a deck of this session plays goes to it.
  const std::string driveSetting = line.drive.value_or(tuvo::app::settingFromEnvironment());
  const std::string driveShown = driveSetting.empty() ? "the default drive" : driveSetting;
  const std::string deckName = desktop::deckBusName(tuvo::app::driveIdentity(driveSetting));
  // Qt takes the startup id out of the environment as the application is made.
  const desktop::Launch launch{line.discArguments, environmentValue("DESKTOP_STARTUP_ID"),
                               environmentValue("XDG_ACTIVATION_TOKEN")};
  // Asked while the application connects to the display.
  desktop::HandoverQuestion runningDeck(deckName, launch, kBusDeadline);
  tuvo::widgets::Application application(qtArgc, qtArgv.data(), reporter);
  if (handedToRunningDeck(runningDeck, driveShown, reporter)) return 0;
  application.setTitle("Tuvo32");
  tuvo::timing::RealClock clock;
  clock.setEventBoundary(tuvo::widgets::Application::runGuarded);
  catalogue::Catalogue catalogue(
      catalogue::catalogueFolder(line.catalogueFolder, catalogue::programFolder()));
  // Titles are looked up over the program's own HTTP client.
  auto http = tuvo::http::loadHttpClient(metadata::kLookupUserAgent, reporter);
  metadata::TitleLookup titleLookup(*http, widgets::decodesAsPicture);
  player::Player player(clock,
                        std::make_unique<audio::CdAudioDevice>(
                            tuvo::app::driveFromSetting(driveSetting, clock, reporter)),
                        catalogue, &titleLookup, reporter);
  views::DeckPanel panel(player);
  panel.window.setMainForm(true);
  // The drive's name on the bus, before the deck takes the drive: a deck that took it a moment
  // before this one gets the launch instead.
  desktop::DeckService::Outcome served = desktop::DeckService::Outcome::Refused;
  auto deckService = desktop::DeckService::serve(
      QDBusConnection::sessionBus(), deckName,
      [&panel](const desktop::Launch& handed) {
        panel.window.raiseForLaunch(handed.startupId, handed.activationToken);
      },
      served);
  if (served == desktop::DeckService::Outcome::NameTaken) {
    desktop::HandoverQuestion again(deckName, launch, kBusDeadline);
    if (handedToRunningDeck(again, driveShown, reporter)) return 0;
  }
  // The power comes on before the window is first shown.
  panel.placeAsStored();
  tuvo::widgets::Application::runGuarded([&player] { player.start(); });
  // Logging out or a kill closes the deck as End does: the place is stored, the drive closed.
  application.onTerminationRequest([&panel] { panel.window.close(); });
  // The desktop's media controls, when there is a session bus.
  desktop::PlayerMediaTarget deck(
      player,
      [&panel] {
        panel.window.show();
        panel.window.raise();
      },
      [&panel] { panel.window.close(); });
  // They are published as the event loop first runs: the bus's answers to their registration
  // then come after the window is on its way to the screen, not before.
  std::unique_ptr<desktop::MediaControls> mediaControls;
  QTimer::singleShot(0, [&] {
    tuvo::widgets::Application::runGuarded([&] {
      auto published = desktop::MediaControls::publishOnSessionBus(deck);
      if (published) {
        mediaControls = std::move(published).value();
        deck.onChanged = [&] { mediaControls->refresh(); };
      } else {
        reporter.warn("", "no media controls for the desktop (" + published.problem().what + ")");
      }
    });
  });
  // The options dialog, many controls and fonts, is made the first time it is asked for: the
  // window comes without it, and a deck that is only played never holds it.
  std::unique_ptr<views::OptionsDialog> options;
  player.observe([&](player::PlayerEvent event) {
    if (options || event != player::PlayerEvent::OptionsRaised) return;
    options = std::make_unique<views::OptionsDialog>(player);
    options->window.setOwner(panel.window);
    options->showAsAsked();
  });
  panel.window.show();
  return application.run();
}

}  // namespace tuvo::app

int main(int argc, char** argv) {
  return tuvo::app::run(argc, argv);
}
