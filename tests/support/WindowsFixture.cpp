// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WindowsFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include "platform/widgets/Application.h"

namespace tuvo::testing {

// Drives the player's two windows with synthetic Qt input, so that a test goes through the same
// widgets as a user. start() builds the deck first, because the panel and the dialog both hold on
// to it, and stop() takes them down in reverse. Between the two, the input methods aim at widget
// coordinates, and what guarded() reports is read back through errors(). The clock set up here
// also pumps Qt's event loop while the model waits.
WindowsFixture::WindowsFixture() {
  // The Application outlives the single test, so messages recorded by an earlier one would
  // otherwise show up in errors().
  widgets::Application::instance().clearRecordedMessages();
  // Input and paints queued for the windows run between the steps of the model's work.
  clock.setWaitingEvents([] { QCoreApplication::processEvents(); });
}

WindowsFixture::~WindowsFixture() {
  // Called here because a base destructor no longer reaches this class's override. After an
  // explicit stop() the window pointers are already empty, and resetting them again does nothing.
  stop();
}

void WindowsFixture::guarded(const std::function<void()>& operation) {
  widgets::Application::runGuarded(operation);
}

std::vector<std::string> WindowsFixture::errors() const {
  return widgets::Application::instance().recordedMessages();
}

void WindowsFixture::start() {
  deck = makeDeck(&titleLookup);
  panel = std::make_unique<views::DeckPanel>(*deck);
  options = std::make_unique<views::OptionsDialog>(*deck);
  panel->window.setMainForm(true);
  panel->placeAsStored();
  // Guarded so that a failure at power-on ends up among the recorded messages instead of leaving
  // start() before the panel is shown.
  guarded([this] { deck->start(); });
  panel->window.show();
}

void WindowsFixture::stop() {
  // The dialog goes first, the panel after it, the player last, as at the end of the program.
  options.reset();
  panel.reset();
  PlayerFixture::stop();
}

void WindowsFixture::press(widgets::Control& control, int qtButton) {
  QTest::mousePress(control.widget(), Qt::MouseButton(qtButton), {},
                    control.widget()->rect().center());
}

void WindowsFixture::release(widgets::Control& control, int qtButton) {
  QTest::mouseRelease(control.widget(), Qt::MouseButton(qtButton), {},
                      control.widget()->rect().center());
}

void WindowsFixture::click(widgets::Control& control) {
  QTest::mouseClick(control.widget(), Qt::LeftButton, {}, control.widget()->rect().center());
}

void WindowsFixture::rightPress(widgets::Control& control) {
  QTest::mouseClick(control.widget(), Qt::RightButton, {}, control.widget()->rect().center());
}

void WindowsFixture::hover(widgets::Control& control) {
  QTest::mouseMove(control.widget(), control.widget()->rect().center());
}

void WindowsFixture::clickLine(widgets::ListBox& list, int row) {
  auto* widget = static_cast<QListWidget*>(list.widget());
  QPoint at = widget->visualItemRect(widget->item(row)).center();
  // The press gives a list the focus before it selects, as a click does in an active window.
  widget->window()->activateWindow();
  // Lets the activation be handled before the focus is asked for.
  QApplication::processEvents();
  widget->setFocus(Qt::MouseFocusReason);
  // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
  // to the list itself.
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
}

void WindowsFixture::doubleClickLine(widgets::ListBox& list, int row) {
  auto* widget = static_cast<QListWidget*>(list.widget());
  QPoint at = widget->visualItemRect(widget->item(row)).center();
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, at);
}

void WindowsFixture::clickTab(widgets::TabControl& tabs, int index) {
  QTest::mouseClick(tabs.tabWidget(index), Qt::LeftButton, {}, tabs.tabCentre(index));
}

void WindowsFixture::typeInto(widgets::Edit& edit, const char* utf8) {
  // Goes by code point, not UTF-16 unit: a character such as U+1F3B5 takes two units in a QString
  // and still arrives whole, as the text of one key press.
  for (char32_t codePoint : QString::fromUtf8(utf8).toUcs4()) {
    QString one = QString::fromUcs4(&codePoint, 1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(edit.widget(), &press);
  }
}

void WindowsFixture::pressEnter(widgets::Edit& edit) {
  QTest::keyClick(edit.widget(), Qt::Key_Return);
}

}  // namespace tuvo::testing
