#include "support/PlayerFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include "platform/text/Cp932.h"
#include "platform/widgets/Application.h"

namespace tuvo::testing {

PlayerFixture::PlayerFixture() {
  widgets::Application::instance().clearRecordedMessages();
}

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

void PlayerFixture::press(widgets::Control& control, int qtButton) {
  QTest::mousePress(control.widget(), Qt::MouseButton(qtButton), {},
                    control.widget()->rect().center());
}

void PlayerFixture::release(widgets::Control& control, int qtButton) {
  QTest::mouseRelease(control.widget(), Qt::MouseButton(qtButton), {},
                      control.widget()->rect().center());
}

void PlayerFixture::click(widgets::Control& control) {
  QTest::mouseClick(control.widget(), Qt::LeftButton, {}, control.widget()->rect().center());
}

void PlayerFixture::rightPress(widgets::Control& control) {
  QTest::mouseClick(control.widget(), Qt::RightButton, {}, control.widget()->rect().center());
}

void PlayerFixture::hover(widgets::Control& control) {
  QTest::mouseMove(control.widget(), control.widget()->rect().center());
}

void PlayerFixture::clickLine(widgets::ListBox& list, int row) {
  auto* widget = static_cast<QListWidget*>(list.widget());
  QPoint at = widget->visualItemRect(widget->item(row)).center();
  // The press gives a list the focus before it selects, as a click does in an active window.
  widget->window()->activateWindow();
  QApplication::processEvents();
  widget->setFocus(Qt::MouseFocusReason);
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
}

void PlayerFixture::doubleClickLine(widgets::ListBox& list, int row) {
  auto* widget = static_cast<QListWidget*>(list.widget());
  QPoint at = widget->visualItemRect(widget->item(row)).center();
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, at);
}

void PlayerFixture::clickTab(widgets::TabControl& tabs, int index) {
  QTest::mouseClick(tabs.tabWidget(index), Qt::LeftButton, {}, tabs.tabCentre(index));
}

void PlayerFixture::typeInto(widgets::Edit& edit, const char* utf8) {
  for (char32_t codePoint : QString::fromUtf8(utf8).toUcs4()) {
    QString one = QString::fromUcs4(&codePoint, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(edit.widget(), &press);
  }
}

void PlayerFixture::pressEnter(widgets::Edit& edit) {
  QTest::keyClick(edit.widget(), Qt::Key_Return);
}

std::string PlayerFixture::catalogue(int file) const {
  return readFile(folder.file(file == 0 ? "TUVO.DAT" : "TUVO.DA2"));
}

std::vector<std::string> PlayerFixture::errors() const {
  return widgets::Application::instance().recordedMessages();
}

std::string sjis(const char* utf8) {
  return text::literal(utf8);
}

}  // namespace tuvo::testing
