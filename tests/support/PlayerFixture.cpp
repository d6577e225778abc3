#include "support/PlayerFixture.h"

#include <QTest>
#include <QWidget>

#include "platform/text/Cp932.h"
#include "platform/ui/Application.h"

namespace tuvo::testing {

PlayerFixture::PlayerFixture() { ui::Application::instance().clearRecordedMessages(); }

PlayerFixture::~PlayerFixture() {
  // The dialog goes first, the main window after it, as at the end of the program.
  if (main) main->frmSub = nullptr;
  sub.reset();
  main.reset();
}

void PlayerFixture::start() {
  main = std::make_unique<TfrmMain>(clock, drive, folder.path() + "/");
  sub = std::make_unique<TfrmSub>(*main);
  main->frmSub = sub.get();
  main->frmMain.show();
}

void PlayerFixture::insertDiscOfSeconds(const std::vector<int>& seconds) {
  std::vector<long> frames;
  for (int s : seconds) frames.push_back(long(s) * 75);
  drive->insertDisc(frames);
}

void PlayerFixture::changeDisc(const std::vector<long>& trackFrames) {
  drive->takeOutDisc();
  advance(2000);
  drive->insertDisc(trackFrames);
  advance(1000);
}

void PlayerFixture::press(ui::Control& control, int qtButton) {
  QTest::mousePress(control.widget(), Qt::MouseButton(qtButton), {},
                    control.widget()->rect().center());
}

void PlayerFixture::release(ui::Control& control, int qtButton) {
  QTest::mouseRelease(control.widget(), Qt::MouseButton(qtButton), {},
                      control.widget()->rect().center());
}

void PlayerFixture::click(ui::Control& control) {
  QTest::mouseClick(control.widget(), Qt::LeftButton, {}, control.widget()->rect().center());
}

void PlayerFixture::rightPress(ui::Control& control) {
  QTest::mouseClick(control.widget(), Qt::RightButton, {}, control.widget()->rect().center());
}

void PlayerFixture::hover(ui::Control& control) {
  QTest::mouseMove(control.widget(), control.widget()->rect().center());
}

std::string PlayerFixture::catalogue(int file) const {
  return readFile(folder.file(file == 0 ? "TUVO.DAT" : "TUVO.DA2"));
}

std::vector<std::string> PlayerFixture::errors() const {
  return ui::Application::instance().recordedMessages();
}

std::string sjis(const char* utf8) { return text::literal(utf8); }

}  // namespace tuvo::testing
