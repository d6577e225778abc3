// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tabbed pages.
#include "platform/widgets/TabControl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include "platform/widgets/Application.h"
#include "platform/widgets/MouseWidget.h"

namespace tuvo::widgets {

// The row of tabs. A move to another tab asks the control first, which may refuse it.
class TabBarWidget : public QTabBar {
 public:
  TabBarWidget(QWidget* parent, TabControl* control) : QTabBar(parent), control_(control) {
    setDrawBase(false);
    setExpanding(false);
  }

 protected:
  // The press is not passed on to QTabBar, which would change the tab before onChanging could
  // refuse. A press beside the tabs gives index -1 and does nothing.
  void mousePressEvent(QMouseEvent* event) override {
    int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
      control_->userSelects(index);
    }
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Other keys give step 0 and go to QTabBar, as does an arrow that would lead past either end;
    // the arrows do not wrap round.
    int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    int index = currentIndex() + step;
    if (step != 0 && index >= 0 && index < count()) {
      control_->userSelects(index);
      return;
    }
    QTabBar::keyPressEvent(event);
  }
  // QTabBar changes tabs on the wheel by itself, which would go round userSelects.
  void wheelEvent(QWheelEvent*) override {}

 private:
  TabControl* control_;
};

// The tab control: the tabs along the top of a framed pane that holds other controls.
class TabControlWidget : public QWidget {
 public:
  explicit TabControlWidget(TabControl* control) : bar(new TabBarWidget(this, control)) {}
  TabBarWidget* bar;

 protected:
  void resizeEvent(QResizeEvent*) override { layoutBar(); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The pane begins two pixels above the lower edge of the tabs so that the two join: with a bar
    // 24 high its top is at 22.
    frame.rect = rect().adjusted(0, bar->height() - 2, 0, 0);
    frame.tabBarSize = bar->size();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
  }

 public:
  // Needed after a resize and after the tabs change, since new captions alter the bar's size
  // without resizing this widget. The bar is never wider than the control.
  void layoutBar() {
    bar->adjustSize();
    bar->setGeometry(0, 0, std::min(bar->sizeHint().width(), width()), bar->sizeHint().height());
  }
};

namespace {
// The unchecked cast relies on the constructor having attached a TabControlWidget.
TabControlWidget* container(QWidget* widget) {
  return static_cast<TabControlWidget*>(widget);
}
}  // namespace

TabControl::TabControl(Control* parent, std::string name)
    : Control(parent, std::move(name), false) {
  attach(new TabControlWidget(this));
  auto cycle = [this](int step) {
    const int count = container(widget())->bar->count();
    // Adding count keeps the sum from going negative: from tab 0 of 3, a step of -1 gives (0 - 1 +
    // 3) % 3 = 2. With fewer than two tabs nothing fires, and there is no division by zero.
    if (count > 1) userSelects((tabIndex() + step + count) % count);
  };
  const QKeySequence nextKeys[] = {QKeySequence(Qt::CTRL | Qt::Key_Tab),
                                   QKeySequence(Qt::CTRL | Qt::Key_PageDown)};
  // Qt usually reports Shift+Tab as Backtab, so both forms are registered.
  const QKeySequence previousKeys[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                       QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
  // The widget is the parent of each shortcut and deletes it.
  for (const QKeySequence& keys : nextKeys)
    QObject::connect(new QShortcut(keys, widget()), &QShortcut::activated, [cycle] { cycle(1); });
  for (const QKeySequence& keys : previousKeys)
    QObject::connect(new QShortcut(keys, widget()), &QShortcut::activated, [cycle] { cycle(-1); });
}

// Call it after setTabs, which removes the tabs together with their names. Surplus names are
// ignored, and tabs without one are left as they are.
void TabControl::setAccessibleTabNames(const std::vector<std::string>& utf8Names) {
  QTabBar* bar = container(widget())->bar;
  for (int i = 0; i < bar->count() && i < int(utf8Names.size()); ++i)
    bar->setAccessibleTabName(i, QString::fromStdString(utf8Names[std::size_t(i)]));
}

void TabControl::setTabs(const std::vector<std::string>& captions) {
  QTabBar* bar = container(widget())->bar;
  // Removing and adding tabs moves the current index, which the bar would otherwise signal.
  // Afterwards the first new tab is current, or tabIndex() is -1 when captions is empty.
  QSignalBlocker quiet(bar);
  while (bar->count() > 0) bar->removeTab(0);
  for (const std::string& caption : captions) bar->addTab(toQString(caption));
  container(widget())->layoutBar();
}

int TabControl::tabIndex() const {
  return container(widget())->bar->currentIndex();
}

void TabControl::setTabIndex(int index) {
  QSignalBlocker quiet(container(widget())->bar);
  container(widget())->bar->setCurrentIndex(index);
}

// All tabs share the one bar, so the index is not used; tabCentre tells them apart.
QWidget* TabControl::tabWidget(int) const {
  return container(widget())->bar;
}

QPoint TabControl::tabCentre(int index) const {
  return container(widget())->bar->tabRect(index).center();
}

// Mouse, arrow keys and shortcuts all come through here. During onChanging tabIndex() is still the
// old tab, and during onChange it is already the new one.
void TabControl::userSelects(int index) {
  Application::runGuarded([&] {
    // Without an onChanging handler, or with one that leaves the flag alone, the move goes ahead.
    bool allow = true;
    if (onChanging) onChanging(allow);
    if (!allow) return;
    setTabIndex(index);
    if (onChange) onChange();
  });
}

}  // namespace tuvo::widgets
