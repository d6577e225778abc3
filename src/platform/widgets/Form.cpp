// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows with the classic form's properties and events.
#include "platform/widgets/Form.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWindow>

#include "platform/diagnostics/Diagnostics.h"
#include "platform/widgets/AccessibleControls.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/FocusKeeper.h"
#include "platform/widgets/Glyph.h"
#include "platform/widgets/MouseWidget.h"
#include "platform/widgets/WindowSystem.h"

namespace tuvo::widgets {

class FormWidget : public QWidget {
 public:
  explicit FormWidget(Form* form) : form_(form) {
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    // Qt's own title bar on Wayland always offers to maximise, and a fixed-size window that
    // takes up the offer is killed by the compositor: there the window has no title bar and
    // is moved by dragging its face.
    if (!windowSystemAbilities().framesFixedWindows) flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);
    setAutoFillBackground(true);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // The window never refuses to close: whatever the handler reports, it closes.
    if (form_->onClose) Application::runGuarded(form_->onClose);
    event->accept();
    if (form_->mainForm_) QCoreApplication::quit();
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && windowFlags().testFlag(Qt::FramelessWindowHint) &&
        windowHandle() && windowHandle()->startSystemMove()) {
      event->accept();
      return;
    }
    QWidget::mousePressEvent(event);
  }
  // Escape closes a dialog, as its close box does.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        !form_->mainForm_) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  void showEvent(QShowEvent* event) override {
    // Only when the program shows the hidden window, not when the desktop restores it.
    if (!event->spontaneous() && form_->onShow) Application::runGuarded(form_->onShow);
  }

 private:
  Form* form_;
};

Form::Form(std::string name) : Control(nullptr, std::move(name), false) {
  attach(new FormWidget(this));
  setColor(clBtnFace);
}

void Form::setCaption(std::string caption) {
  caption_ = std::move(caption);
  widget()->setWindowTitle(toQString(caption_));
}

void Form::setFixedClientSize(int width, int height) {
  widget()->setFixedSize(width, height);
}
void Form::setOuterWidth(int width) {
  int frame = widget()->frameGeometry().width() - widget()->width();
  widget()->setFixedWidth(width - frame);
}

int Form::clientWidth() const {
  return widget()->width();
}
int Form::clientHeight() const {
  return widget()->height();
}

void Form::moveTo(int left, int top) {
  widget()->move(left, top);
}
int Form::frameLeft() const {
  return widget()->frameGeometry().left();
}
int Form::frameTop() const {
  return widget()->frameGeometry().top();
}
std::optional<Form::Place> Form::framePlace() const {
  if (!windowSystemAbilities().tellsWindowPlace) return std::nullopt;
  return Place{frameLeft(), frameTop()};
}
int Form::outerWidth() const {
  return widget()->frameGeometry().width();
}
int Form::outerHeight() const {
  return widget()->frameGeometry().height();
}

void Form::show() {
  if (widget()->isVisible()) return;
  // A window opens with the keyboard on its first control.
  if (!widget()->focusWidget()) {
    if (QWidget* first = firstFocusable(widget())) first->setFocus(Qt::ActiveWindowFocusReason);
  }
  widget()->winId();
  nameWindowForDesktop(*widget());
  if (owner_) {
    if (QWindow* ownerWindow = owner_->widget()->windowHandle())
      widget()->windowHandle()->setTransientParent(ownerWindow);
  }
  widget()->show();
}
void Form::announce(const std::string& utf8) {
  QWidget* announcer = widget()->findChild<QWidget*>(kAnnouncerName, Qt::FindDirectChildrenOnly);
  if (!announcer) {
    // A pixel that draws nothing and takes no input: only readers know it is there.
    announcer = new QWidget(widget());
    announcer->setObjectName(kAnnouncerName);
    announcer->setGeometry(0, 0, 1, 1);
    announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
    announcer->setFocusPolicy(Qt::NoFocus);
    announcer->lower();
    announcer->show();
  }
  announcer->setAccessibleName(QString::fromStdString(utf8));
  // Shown anew: readers speak a notification as it appears.
  QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

void Form::hide() {
  widget()->hide();
}
void Form::close() {
  widget()->close();
}
void Form::raise() {
  widget()->raise();
  widget()->activateWindow();
}
void Form::raiseForLaunch(const std::string& startupId, const std::string& activationToken) {
  show();
  activateForLaunch(*widget(), startupId, activationToken);
}
bool Form::showing() const {
  return widget()->isVisible();
}
bool Form::hasFocusedControl() const {
  return widget()->focusWidget() != nullptr;
}

void Form::setStayOnTop(bool onTop) {
  if (onTop == stayOnTop_) return;
  stayOnTop_ = onTop;
  if (onTop && !toldStayOnTopRefused_ && !windowSystemKeepsOnTop()) {
    Application::instance().reporter().note(
        "", windowSystemAbilities().keepsOnTop
                ? "the window manager does not keep windows on top (it lacks "
                  "_NET_WM_STATE_ABOVE); the choice is kept all the same"
                : "this window system cannot keep a window on top (Wayland has no "
                  "such request); the choice is kept for the next X11 session");
    toldStayOnTopRefused_ = true;
  }
  if (!windowSystemAbilities().keepsOnTop) return;
  // QWidget::setWindowFlags would hide the window and make it anew (it loses its place, its
  // focus and, for a screen reader, the window itself): the window system is asked directly.
  Qt::WindowFlags flags = widget()->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  widget()->overrideWindowFlags(flags);
  if (QWindow* window = widget()->windowHandle()) window->setFlags(flags);
}

void Form::setIcon(const std::vector<std::string>& rows16Colours) {
  widget()->setWindowIcon(QIcon(glyphPixmap(rows16Colours)));
}

}  // namespace tuvo::widgets
