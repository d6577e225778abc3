// The main window's life: creation, placement on the screen, always-on-top, the version text
// and the close.
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "app/Main.h"
#include "options/Sub.h"
#include "platform/text/Cp932.h"
#include "platform/ui/Application.h"

using namespace tuvo;

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", n);
  return text;
}

TfrmMain::TfrmMain(ui::Clock& clock, std::shared_ptr<mci::CdAudioDriver> drive,
                   std::string catalogueFolder)
    : MediaPlayer1(std::move(drive)),
      tim_update(clock),
      Timer2(clock),
      clock_(clock),
      catalogueFolder_(std::move(catalogueFolder)),
      shuffle_(std::random_device{}()) {
  CreateControls();
  BindEvents();
  ui::Application::runGuarded([this] { FormCreate(); });
}

TfrmMain::~TfrmMain() = default;

std::string TfrmMain::ProgramFolder() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "./";
  std::string executable(path, std::size_t(length));
  return executable.substr(0, executable.rfind('/') + 1);
}

namespace {

// The stored coordinate, unless it is negative or would put the far edge beyond the screen;
// then the centred one (which is negative for a window larger than the screen).
int placeOnAxis(int stored, int windowExtent, int screenExtent) {
  if (stored < 0 || stored + windowExtent > screenExtent) return (screenExtent - windowExtent) / 2;
  return stored;
}

}  // namespace

void TfrmMain::FormCreate() {
  // The maximise button is left out of the window's frame by the form itself.
  DataFileNames = {catalogueFolder_ + "TUVO.DAT", catalogueFolder_ + "TUVO.DA2"};
  ui::ScreenSize screen = ui::Application::instance().screenSize();
  int top = placeOnAxis(ReadIntEntry("System", "Top"), frmMain.outerHeight(), screen.height);
  int left = placeOnAxis(ReadIntEntry("System", "Left"), frmMain.outerWidth(), screen.width);
  frmMain.moveTo(left, top);
  CurTrack = -1;
  lblNew.setColor(ui::clBlack);
  btnPowClick();
}

void TfrmMain::FormClose() {
  if (ShpPow.brushColor() == ui::clRed) {
    MediaPlayer1.Stop();
    MediaPlayer1.Close();
  }
  WriteEntries({{"System", "Top", std::to_string(frmMain.frameTop())},
                {"System", "Left", std::to_string(frmMain.frameLeft())}},
               0);
}

void TfrmMain::btnTopClick() {
  if (shpTop.brushColor() == ui::clBlack) {
    shpTop.setBrushColor(ui::clYellow);
    frmMain.setStayOnTop(true);
  } else {
    shpTop.setBrushColor(ui::clBlack);
    frmMain.setStayOnTop(false);
  }
}

void TfrmMain::btnVerClick() {
  lblMain3.setCaption("[Tuvo32 ver2.08]");
  Timer2.setInterval(1591);
}

void TfrmMain::btnEndClick() {
  frmMain.close();
}
