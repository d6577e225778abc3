// Program entry: the application, its two windows, and the message loop.
#include "app/Main.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
  tuvo::ui::Application application(argc, argv);
  application.setTitle(SJIS("Tuvo32"));
  TfrmMain mainWindow;
  mainWindow.frmMain.show();
  return application.run();
}
