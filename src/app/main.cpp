// Program entry: the command line, which drive, where the catalogue lives, the application, its
// two windows and the message loop.
#include "app/Main.h"

#include <cstdio>
#include <variant>

#include "app/CommandLine.h"
#include "app/LookupCommand.h"
#include "app/PanelDeck.h"
#include "catalogue/CatalogueFolder.h"
#include "desktop/MediaControls.h"
#include "options/Sub.h"
#include "platform/mci/DriveSetting.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"

namespace {

// Qt's own arguments go on to Qt; ours have been taken.
std::vector<char*> toolkitArgv(char* programName, std::vector<std::string>& toolkitArguments) {
  std::vector<char*> argv{programName};
  for (std::string& argument : toolkitArguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* error = std::get_if<CommandLineError>(&parsed)) {
    std::fprintf(stderr, "tuvo32: %s\n", error->message.c_str());
    return 2;
  }
  CommandLine line = std::get<CommandLine>(std::move(parsed));
  if (line.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::printf("Tuvo32 2.08\n%s\n%s", tuvo::ui::Application::toolkitVersion().c_str(),
                tuvo::mci::libraryVersions().c_str());
    return 0;
  }

  std::vector<char*> qtArgv = toolkitArgv(argv[0], line.toolkitArguments);
  int qtArgc = int(qtArgv.size()) - 1;
  if (line.lookup) {
    return runLookupCommand(qtArgc, qtArgv.data(), line,
                            catalogueFolder(line.catalogueFolder, TfrmMain::ProgramFolder()));
  }
  tuvo::ui::Application application(qtArgc, qtArgv.data());
  application.setTitle("Tuvo32");
  tuvo::ui::RealClock clock;
  std::string driveSetting = line.drive.value_or(tuvo::mci::settingFromEnvironment());
  // Creating the main window switches the player on, before the window is first shown.
  TfrmMain frmMain(clock, tuvo::mci::driveFromSetting(driveSetting, clock),
                   catalogueFolder(line.catalogueFolder, TfrmMain::ProgramFolder()));
  frmMain.frmMain.setMainForm(true);
  TfrmSub frmSub(frmMain);
  frmMain.frmSub = &frmSub;
  // Logging out or a kill closes the deck as End does: the place is stored, the drive closed.
  application.onTerminationRequest([&frmMain] { frmMain.btnEndClick(); });
  // The desktop's media controls, when there is a session bus.
  PanelDeck deck(frmMain);
  std::string whyNot;
  auto mediaControls = desktop::MediaControls::publish(deck, QDBusConnection::sessionBus(), whyNot);
  if (mediaControls) {
    application.setAfterEachHandler([&] { mediaControls->refresh(); });
  } else {
    std::fprintf(stderr, "tuvo32: no media controls for the desktop (%s)\n", whyNot.c_str());
  }
  frmMain.frmMain.show();
  int exitCode = application.run();
  application.setAfterEachHandler(nullptr);
  frmMain.frmSub = nullptr;  // the dialog goes first
  return exitCode;
}
