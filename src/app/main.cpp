// Program entry: the application, its two windows, and the message loop.
#include "app/Main.h"

#include "options/Sub.h"
#include "platform/mci/DriveSetting.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clock.h"

int main(int argc, char** argv) {
  tuvo::ui::Application application(argc, argv);
  application.setTitle("Tuvo32");
  tuvo::ui::RealClock clock;
  // Creating the main window switches the player on, before the window is first shown.
  TfrmMain frmMain(clock, tuvo::mci::configuredDrive(clock), TfrmMain::ProgramFolder());
  frmMain.frmMain.setMainForm(true);
  TfrmSub frmSub(frmMain);
  frmMain.frmSub = &frmSub;
  frmMain.frmMain.show();
  int exitCode = application.run();
  frmMain.frmSub = nullptr;  // the dialog goes first
  return exitCode;
}
