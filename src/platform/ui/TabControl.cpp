/*
 * Puts a QTabBar behind the control and decides left-click and arrow-key moves itself. The mouse
 * and key handlers work out the index asked for and hand it to userSelects, which asks onChanging,
 * sets the index, then fires onChange. Changes made by the program go to the bar with its signals
 * blocked.
 */
#include "platform/ui/TabControl.h"

#include <QKeyEvent>
#include <QTabBar>

#include "platform/ui/Application.h"
#include "platform/ui/MouseWidget.h"

namespace tuvo::ui {

class TabBarWidget : public QTabBar {
 public:
  explicit TabBarWidget(TabControl* control) : control_(control) {
    setDrawBase(true);
    setExpanding(false);
  }

 protected:
  // QTabBar's own handler is not called: it would move the tab before onChanging had a say.
  void mousePressEvent(QMouseEvent* event) override {
    control_->fireMouseDown(fromQtButton(event->button()), int(event->position().x()),
                            int(event->position().y()));
    int index = tabAt(event->position().toPoint());
    // tabAt gives -1 beside the tabs, and a press on the current tab asks nothing.
    if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
      control_->userSelects(index);
    }
  }
  void keyPressEvent(QKeyEvent* event) override {
    int step = 0;
    if (event->key() == Qt::Key_Left) step = -1;
    if (event->key() == Qt::Key_Right) step = 1;
    int index = currentIndex() + step;
    // With three tabs, Right on index 2 gives 3, which is no tab, so QTabBar gets the key.
    if (step != 0 && index >= 0 && index < count()) {
      control_->userSelects(index);
      return;
    }
    QTabBar::keyPressEvent(event);
  }
  void wheelEvent(QWheelEvent*) override {}

 private:
  TabControl* control_;
};

namespace {
QTabBar* bar(QWidget* widget) { return static_cast<QTabBar*>(widget); }
}  // namespace

TabControl::TabControl(Control* parent, std::string name) : Control(parent, std::move(name), false) {
  attach(new TabBarWidget(this));
}

void TabControl::setTabs(const std::vector<std::string>& captions) {
  QSignalBlocker quiet(widget());
  while (bar(widget())->count() > 0) bar(widget())->removeTab(0);
  for (const std::string& caption : captions) bar(widget())->addTab(toQString(caption));
}

int TabControl::tabIndex() const { return bar(widget())->currentIndex(); }

void TabControl::setTabIndex(int index) {
  QSignalBlocker quiet(widget());
  bar(widget())->setCurrentIndex(index);
}

void TabControl::userSelects(int index) {
  Application::runGuarded([&] {
    bool allow = true;
    // If onChanging throws, the index stays as it was.
    if (onChanging) onChanging(allow);
    if (!allow) return;
    setTabIndex(index);
    if (onChange) onChange();
  });
}

}  // namespace tuvo::ui
