// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Controls driven by real Qt input on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text/Cp932.h"
#include "platform/time/Timer.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Edit.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/TrackBar.h"
#include "support/Screenshot.h"

namespace tuvo::widgets {
namespace {

// Sends mouse and key events to the widgets behind the controls and checks which handlers fire, in
// what order, and what the controls then hold. The fixture shows a small form of fixed size, and
// each test puts its controls on it, records their events in a list or a counter and compares that
// with the expected sequence. Some tests grab pictures instead, to check stacking and drawing
// pixel by pixel. The last test needs no form: it lets a timer handler throw and checks that the
// application records the message and the clock keeps running.
QPoint centreOf(const Control& control) {
  return control.widget()->rect().center();
}

// Types text as a keyboard with an input method would, one character at a time.
void typeText(QWidget* widget, const QString& text) {
  // Going by code points keeps a character outside the basic plane, such as 😀, in one key event
  // instead of splitting its surrogate pair over two.
  for (char32_t codePoint : text.toUcs4()) {
    QString one = QString::fromUcs4(&codePoint, 1);
    // The key itself is unknown, so only the text carried by the event can tell the control what
    // was typed.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
    QApplication::sendEvent(widget, &release);
  }
}

// Each test gets a form of its own. Controls are locals of the test body, so they are destroyed
// before the form they lie on.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.setFixedClientSize(200, 100);
    form.show();
  }
  Form form{"form"};
};

TEST_F(ControlsTest, AnEditFiresItsChangeAtOnceAndNotForTheTextItHolds) {
  Edit edit(&form, "edit");
  std::vector<std::string> seen;
  edit.onChange = [&] { seen.push_back(edit.text()); };
  edit.setText("99");
  EXPECT_EQ(seen, std::vector<std::string>{"99"});  // before the setter returned
  // Setting the text already held must fire nothing, or the list below would have more than two
  // entries.
  edit.setText("99");
  edit.setText("07");
  edit.setText("07");
  EXPECT_EQ(seen, (std::vector<std::string>{"99", "07"}));
}

TEST_F(ControlsTest, TypingIntoAnEditStoresCodePage932AndNeverAnotherText) {
  Edit edit(&form, "edit");
  edit.setBounds(0, 0, 150, 20);
  int changes = 0;
  edit.onChange = [&] { ++changes; };
  std::vector<char> keys;
  edit.onKeyPress = [&](char& key) { keys.push_back(key); };
  typeText(edit.widget(), QString::fromUtf8("ｱ表"));
  EXPECT_EQ(edit.text(), text::literal("ｱ表"));
  // One change for each character typed, although 表 takes two bytes in the code page.
  EXPECT_EQ(changes, 2);
  typeText(edit.widget(), QString::fromUtf8("😀"));
  // The character without a code leaves the text as it was, and the edit keeps it for
  // unencodable() to tell.
  EXPECT_EQ(edit.text(), text::literal("ｱ表"));
  EXPECT_EQ(edit.unencodable(), U'😀');
  QTest::keyClick(edit.widget(), Qt::Key_Return);
  // Return reaches the key handler as the carriage return character.
  EXPECT_EQ(keys.back(), 13);
}

TEST_F(ControlsTest, ALabelClickComesBetweenMouseDownAndMouseUpAndOnlyInside) {
  Label label(&form, "label");
  label.setBounds(10, 10, 40, 20);
  std::vector<std::string> events;
  label.onMouseDown = [&](MouseButton b, int, int) {
    events.push_back(b == MouseButton::Left ? "down" : "down-other");
  };
  label.onClick = [&] { events.push_back("click"); };
  label.onMouseUp = [&](MouseButton, int, int) { events.push_back("up"); };
  QTest::mouseClick(label.widget(), Qt::LeftButton, {}, centreOf(label));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "up"}));
  events.clear();
  QTest::mousePress(label.widget(), Qt::LeftButton, {}, centreOf(label));
  // The point lies outside the 40 by 20 label, but the release is still sent to the label: it must
  // report the mouse up and leave out the click.
  QTest::mouseRelease(label.widget(), Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  events.clear();
  QTest::mouseClick(label.widget(), Qt::RightButton, {}, centreOf(label));
  EXPECT_EQ(events, (std::vector<std::string>{"down-other", "up"}));
}

TEST_F(ControlsTest, AButtonReportsItsRightPressAndClicksOnlyOnTheLeft) {
  Button button(&form, "button");
  button.setBounds(10, 10, 40, 20);
  button.setCaption("&Pow");
  std::vector<std::string> events;
  button.onMouseDown = [&](MouseButton b, int, int) {
    events.push_back(b == MouseButton::Right ? "right-down" : "down");
  };
  button.onClick = [&] { events.push_back("click"); };
  button.onMouseUp = [&](MouseButton, int, int) { events.push_back("up"); };
  QTest::mouseClick(button.widget(), Qt::LeftButton, {}, centreOf(button));
  QTest::mouseClick(button.widget(), Qt::RightButton, {}, centreOf(button));
  // The left click gives three events and the right click two, with no "click" between them.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "click", "up", "right-down", "up"}));
}

TEST_F(ControlsTest, LabelsAndShapesLieBeneathWindowedControlsWhateverTheOrder) {
  Button button(&form, "button");
  button.setBounds(0, 0, 50, 50);
  Label later(&form, "later");  // made after the button, still beneath it
  later.setBounds(0, 0, 100, 100);
  later.setColor(clRed);
  Label latest(&form, "latest");  // above the label made before it
  latest.setBounds(60, 60, 20, 20);
  latest.setColor(clBlue);
  QImage picture = testing::saveScreenshot(form, "stacking");
  // The three points tell the layers apart: (90, 90) lies in the first label alone, (70, 70) in
  // both labels, and (25, 25) in the first label and the button.
  EXPECT_EQ(testing::colourAt(picture, 90, 90), clRed);
  EXPECT_EQ(testing::colourAt(picture, 70, 70), clBlue);
  EXPECT_NE(testing::colourAt(picture, 25, 25), clRed);
  // The button must also be the one that receives the mouse there, not just the one that is seen.
  EXPECT_EQ(QApplication::widgetAt(form.widget()->mapToGlobal(QPoint(25, 25))), button.widget());
}

// A label whose caption changes in part draws only that part again (the running time, once a
// second): what the window shows is, pixel for pixel, what drawing the whole label shows, for
// every alignment, on its own background or on its parent's, whatever changed.
TEST_F(ControlsTest, ALabelThatChangesInPartShowsWhatAWholeDrawingShows) {
  Label under(&form, "under");
  under.setBounds(0, 0, 200, 100);
  under.setColor(clNavy);
  const char* captions[] = {"00:00", "00:01", "00:09", "00:10", "00:59", "01:00", "-01:00",
                            "1:00",  "",      "88:88", "11:11", "W1:11", "WW",    "00:000"};
  for (Alignment alignment : {Alignment::Left, Alignment::Center, Alignment::Right}) {
    for (bool transparent : {false, true}) {
      Label label(&form, "time");
      label.setBounds(20, 20, 90, 30);
      label.setColor(clBlack);
      Font look;
      look.height = 27;
      look.color = clLime;
      look.stretch = 80;
      label.setFont(look);
      label.setAlignment(alignment);
      label.setTransparent(transparent);
      for (const char* caption : captions) {
        SCOPED_TRACE(std::string(caption) + (transparent ? " transparent " : " ") +
                     std::to_string(int(alignment)));
        label.setCaption(caption);
        QApplication::processEvents();
        const QRect box = label.widget()->geometry();
        const QImage shown = form.widget()->windowHandle()->screen()->grabWindow(
            form.widget()->winId()).toImage().copy(box.translated(form.widget()->mapTo(
            form.widget()->window(), QPoint(0, 0)))).convertToFormat(QImage::Format_RGB32);
        const QImage drawn = form.widget()->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), drawn.size());
        EXPECT_TRUE(shown == drawn);
      }
    }
  }
}

// The track bar keeps its groove and ticks in a picture and draws only the thumb anew: every
// pixel is the one Qt's own slider draws, at every place of the thumb, enabled or not.
TEST_F(ControlsTest, ATrackBarLooksExactlyAsQtsOwnSliderDoes) {
  TrackBar bar(&form, "bar");
  bar.setBounds(10, 10, 82, 10);
  QSlider reference(Qt::Horizontal, form.widget());
  reference.setGeometry(10, 30, 82, 10);
  reference.setTickPosition(QSlider::TicksBelow);
  reference.setTickInterval(1);
  // A child added to a window that is already visible stays hidden until shown. It sits at y 30,
  // clear of the bar, which ends at y 20.
  reference.show();
  // The bar is 82 pixels wide: a range of 10 leaves several pixels to a step, while with 240
  // several positions share a pixel.
  for (int max : {10, 240}) {
    for (int position : {0, 7, max}) {
      for (bool enabled : {true, false}) {
        SCOPED_TRACE(std::to_string(max) + " " + std::to_string(position) + " " +
                     (enabled ? "enabled" : "disabled"));
        // The range goes first because a position is cut to the range in force: 240 set while the
        // maximum is still 10 would end up as 10.
        bar.setRange(0, max);
        bar.setPosition(position);
        bar.setEnabled(enabled);
        reference.setRange(0, max);
        reference.setValue(position);
        reference.setEnabled(enabled);
        // Compared as they show: the bar paints its whole box, Qt's slider leaves its
        // background to the window, so their pictures come in different formats.
        EXPECT_TRUE(bar.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32) ==
                    reference.grab().toImage().convertToFormat(QImage::Format_RGB32));
      }
    }
  }
}

TEST_F(ControlsTest, ATrackBarReportsOnlyTheUsersMovesWithTheirEnd) {
  TrackBar bar(&form, "bar");
  bar.setBounds(10, 10, 120, 20);
  bar.setRange(0, 100);
  std::vector<std::string> seen;
  bar.onChange = [&](TrackBarNotification n) {
    seen.push_back((n == TrackBarNotification::EndOfMove ? "end@" : "step@") +
                   std::to_string(bar.position()));
  };
  bar.setPosition(40);
  bar.setRange(0, 80);
  // Past the maximum of 80, so the position stops there. None of these three calls may reach
  // onChange, since they come from code and not from the user.
  bar.setPosition(500);
  EXPECT_EQ(bar.position(), 80);
  EXPECT_TRUE(seen.empty());

  bar.setPosition(40);
  QTest::keyClick(bar.widget(), Qt::Key_Right);
  // One line size of 5 on from 40. The handler already sees the new position at the step, and the
  // end follows at the same place.
  EXPECT_EQ(seen, (std::vector<std::string>{"step@45", "end@45"}));
  seen.clear();
  // A click beside the thumb moves by one page, then ends.
  QTest::mouseClick(bar.widget(), Qt::LeftButton, {}, QPoint(115, 10));
  EXPECT_EQ(seen, (std::vector<std::string>{"step@50", "end@50"}));
  EXPECT_EQ(bar.lineSize(), 5);
  EXPECT_EQ(bar.pageSize(), 5);
}

TEST_F(ControlsTest, ListBoxesKeepByteOrderWhenSortedAndInsertionOrderOtherwise) {
  ListBox sorted(&form, "sorted", true);
  for (const char* text : {"b", "\x82\xA0", "a", "B", "ab"}) sorted.add(text);
  // Order goes by unsigned byte value: B (0x42) before a (0x61), and the lead byte 0x82 last.
  // Compared as signed characters, 0x82 would be negative and come first.
  EXPECT_EQ(sorted.items(), (std::vector<std::string>{"B", "a", "ab", "b", "\x82\xA0"}));

  ListBox plain(&form, "plain");
  for (const char* text : {"c", "a", "b"}) plain.add(text);
  // From c, a, b the insertion gives c, x, a, b; replacing item 0 gives C, x, a, b; removing item
  // 2 takes out a. Indexes start at 0.
  plain.insert(1, "x");
  plain.replace(0, "C");
  plain.remove(2);
  EXPECT_EQ(plain.items(), (std::vector<std::string>{"C", "x", "b"}));
  EXPECT_EQ(plain.count(), 3);
  EXPECT_EQ(plain.itemIndex(), -1);
  int clicks = 0;
  plain.onClick = [&] { ++clicks; };
  // Selecting from code moves the index but must not count as a click.
  plain.setItemIndex(2);
  EXPECT_EQ(plain.itemIndex(), 2);
  EXPECT_EQ(clicks, 0);
  plain.clear();
  EXPECT_EQ(plain.count(), 0);
}

TEST_F(ControlsTest, AFormWithAFixedClientSizeCanBeNeitherResizedNorMaximised) {
  QWidget* window = form.widget();
  EXPECT_EQ(window->minimumSize(), QSize(200, 100));
  EXPECT_EQ(window->maximumSize(), QSize(200, 100));
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  // Asks for the maximised state directly, past the missing button; the equal minimum and maximum
  // sizes must still hold.
  window->showMaximized();
  EXPECT_EQ(window->size(), QSize(200, 100));
}

// Qt hides and makes anew a window whose flags change: the window would lose its place, its
// focus and, for a screen reader, itself. Always-on-top must leave the same window in place.
TEST_F(ControlsTest, StayOnTopKeepsTheSameWindowShownInPlace) {
  QWidget* window = form.widget();
  form.moveTo(70, 60);
  form.show();
  // The QWindow serves as the window's identity: had a flag change made the window anew, the
  // handle compared in the loop would differ.
  QWindow* shown = window->windowHandle();
  ASSERT_NE(shown, nullptr);
  QPoint place = window->pos();
  for (bool onTop : {true, false}) {
    SCOPED_TRACE(onTop);
    form.setStayOnTop(onTop);
    EXPECT_EQ(form.stayOnTop(), onTop);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowHandle(), shown);
    // The flag must be set on the shown window and in the widget's own record alike, or the two
    // would disagree about the state.
    EXPECT_EQ(shown->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    EXPECT_EQ(window->pos(), place);
  }
  form.hide();
}

TEST(ErrorBoundary, AnEscapingErrorIsShownTheHandlerStopsAndTheProgramGoesOn) {
  timing::ManualClock clock;
  Application& application = Application::instance();
  // Handlers that the clock runs now go through runGuarded, which keeps the exception from leaving
  // advance and ending the test.
  clock.setEventBoundary(Application::runGuarded);
  timing::Timer timer(clock);
  // The application is one shared instance, so messages from elsewhere are dropped here, and those
  // of this test at its end.
  application.clearRecordedMessages();
  int before = 0, after = 0;
  // Decided at run time, so the line after the throw is real code the boundary must skip.
  volatile bool writeFails = true;
  timer.onTimer = [&] {
    ++before;
    if (writeFails) throw std::runtime_error("C:/TUVO.DAT cannot be written");
    ++after;
  };
  timer.setInterval(1000);
  clock.advance(2000);
  // Two ticks in 2000 ms: the throw in the first did not stop the timer from firing again.
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(
      application.recordedMessages(),
      (std::vector<std::string>{"C:/TUVO.DAT cannot be written", "C:/TUVO.DAT cannot be written"}));
  application.clearRecordedMessages();
}

}  // namespace
}  // namespace tuvo::widgets
