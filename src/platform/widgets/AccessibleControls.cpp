// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears of each control, through Qt's accessibility.
#include "platform/widgets/AccessibleControls.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>

#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/TrackBar.h"

namespace tuvo::widgets {

namespace {

QString stripAccessKey(QString caption) {
  // "&Pow" is read "Pow"; "&&" is one "&".
  QString plain;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // The marker is skipped and the character after it copied without a look, so the second "&" of
    // a pair survives: "A&&B" gives "A&B". An "&" at the very end has nothing to mark and is kept.
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

// Runs an action a reader asked for once its request has been answered: the action may open a
// modal box, and the reader must not wait for that.
void later(QWidget* widget, std::function<void(Control*)> action) {
  // The widget is the timer's context, so a widget destroyed before the event loop gets here takes
  // the call with it. The control is looked up again then, not captured now.
  QTimer::singleShot(0, widget, [target = QPointer<QWidget>(widget), action] {
    if (Control* control = controlOf(target)) action(control);
  });
}

// Every control: name, description, checked state and hidden from the control; the press and
// the right button's action where the control has them.
class ControlAccessible : public QAccessibleWidget {
 public:
  ControlAccessible(QWidget* widget, QAccessible::Role role, bool pressable)
      : QAccessibleWidget(widget, role), pressable_(pressable) {}

  QString text(QAccessible::Text kind) const override {
    const Control* control = controlOf(widget());
    if (!control) return QAccessibleWidget::text(kind);
    switch (kind) {
      case QAccessible::Name: {
        const std::string name = control->spokenName();
        // A spoken name wins over what the control shows. shownText is empty unless a subclass
        // supplies it, so such a control without a spoken name has no name.
        return name.empty() ? shownText(*control) : QString::fromStdString(name);
      }
      case QAccessible::Description:
        return QString::fromStdString(control->spokenDescription());
      default:
        return QAccessibleWidget::text(kind);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (const Control* control = controlOf(widget())) {
      // An empty checked() means the control has no checked state; one that holds false still
      // reads as checkable, only not checked.
      if (control->checked()) {
        state.checkable = true;
        state.checked = *control->checked();
      }
      if (control->accessibleHidden()) state.invisible = true;
    }
    return state;
  }

  QStringList actionNames() const override {
    QStringList names;
    const Control* control = controlOf(widget());
    // A disabled control loses its press and secondary names, and doAction turns requests down on
    // the same test.
    if (pressable_ && control && widget()->isEnabled()) {
      names << pressAction();
      if (!control->secondaryAction().empty())
        names << QString::fromStdString(control->secondaryAction());
    }
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    const Control* control = controlOf(widget());
    // Checked again because a reader may act on names it fetched while the control was still
    // enabled.
    if (!control || !widget()->isEnabled()) return;
    if (pressable_ && action == pressAction()) {
      press();
    } else if (pressable_ && !control->secondaryAction().empty() &&
               action == QString::fromStdString(control->secondaryAction())) {
      later(widget(), [](Control* target) { target->pressSecondaryFromKeyboard(); });
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

  QStringList keyBindingsForAction(const QString& action) const override {
    if (pressable_ && action == pressAction()) return {QStringLiteral("space")};
    const Control* control = controlOf(widget());
    if (pressable_ && control && !control->secondaryAction().empty() &&
        action == QString::fromStdString(control->secondaryAction()))
      return {QStringLiteral("<Shift>space"), QStringLiteral("Menu")};
    return QAccessibleWidget::keyBindingsForAction(action);
  }

 protected:
  virtual QString shownText(const Control&) const { return {}; }
  // Ends in the control's pressFromKeyboard; ButtonAccessible replaces this with a click on the Qt
  // button.
  virtual void press() {
    later(widget(), [](Control* target) { target->pressFromKeyboard(); });
  }

 private:
  bool pressable_;
};

// The role is picked once, when the interface is made: a label that can be pressed but is not read
// as a button stays static text, yet still offers the press action.
class LabelAccessible : public ControlAccessible {
 public:
  LabelAccessible(QWidget* widget, const Label& label)
      : ControlAccessible(widget,
                          label.pressable() && label.readAsButton() ? QAccessible::Button
                                                                    : QAccessible::StaticText,
                          label.pressable()) {}

 protected:
  QString shownText(const Control& control) const override {
    // The cast holds because accessibleControl makes this class only for a Label; the button,
    // track bar, form and panel classes rely on the same pairing.
    return toQString(static_cast<const Label&>(control).caption());
  }
};

class ButtonAccessible : public ControlAccessible {
 public:
  explicit ButtonAccessible(QWidget* widget)
      : ControlAccessible(widget, QAccessible::Button, true) {}

  QAccessible::State state() const override {
    QAccessible::State state = ControlAccessible::state();
    if (auto* button = qobject_cast<QAbstractButton*>(widget())) state.pressed = button->isDown();
    return state;
  }

 protected:
  QString shownText(const Control& control) const override {
    return stripAccessKey(toQString(static_cast<const Button&>(control).caption()));
  }
  void press() override {
    // click() goes through the Qt button, so its own signals fire, and a button disabled in the
    // meantime does nothing.
    later(widget(),
          [](Control* button) { static_cast<QAbstractButton*>(button->widget())->click(); });
  }
};

// A slider with a value but no press action. Reads come straight from the TrackBar; a reader's
// change is put off through later, like a press.
class TrackBarAccessible : public ControlAccessible, public QAccessibleValueInterface {
 public:
  explicit TrackBarAccessible(QWidget* widget)
      : ControlAccessible(widget, QAccessible::Slider, false) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The caller gets a void pointer, so the cast must first move it to the value interface's
    // base; without this branch a reader finds no value to read or set.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return ControlAccessible::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return QString::number(bar()->accessibleValue());
    return ControlAccessible::text(kind);
  }

  QVariant currentValue() const override { return bar()->accessibleValue(); }
  void setCurrentValue(const QVariant& value) override {
    // Copied out now, as value is only a reference and the move runs later; a value that is no
    // number becomes 0.
    const int position = value.toInt();
    later(widget(),
          [position](Control* target) { static_cast<TrackBar*>(target)->moveAsUser(position); });
  }
  QVariant maximumValue() const override { return bar()->max(); }
  QVariant minimumValue() const override { return bar()->min(); }
  QVariant minimumStepSize() const override { return 1; }

 private:
  const TrackBar* bar() const { return static_cast<const TrackBar*>(controlOf(widget())); }
};

class FormAccessible : public ControlAccessible {
 public:
  explicit FormAccessible(QWidget* widget)
      : ControlAccessible(widget, QAccessible::Dialog, false) {}

  // Asked each time: a window is made before it is known to be the main one.
  QAccessible::Role role() const override {
    const auto* form = static_cast<const Form*>(controlOf(widget()));
    // A widget with no form behind it counts as a dialog.
    return form && form->mainForm() ? QAccessible::Window : QAccessible::Dialog;
  }

 protected:
  QString shownText(const Control&) const override { return widget()->windowTitle(); }
};

class PanelAccessible : public ControlAccessible {
 public:
  explicit PanelAccessible(QWidget* widget)
      : ControlAccessible(widget, QAccessible::Grouping, false) {}

 protected:
  QString shownText(const Control& control) const override {
    // Passed on as it is: unlike in a button's caption, an "&" here is not stripped.
    return toQString(static_cast<const Panel&>(control).caption());
  }
};

// Shapes and bevels: a lamp with a name is read as text, the rest is decoration.
class GraphicAccessible : public ControlAccessible {
 public:
  explicit GraphicAccessible(QWidget* widget)
      : ControlAccessible(widget, QAccessible::StaticText, false) {}

  QAccessible::State state() const override {
    QAccessible::State state = ControlAccessible::state();
    const Control* control = controlOf(widget());
    // Looked at on each request, so a lamp given a name later is no longer marked invisible here.
    if (control && control->spokenName().empty()) state.invisible = true;
    return state;
  }
};

// A window's announcer: a notification whose name is the last thing announced.
class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? widget()->accessibleName() : QString();
  }
};

// The class name Qt passes is not used: the choice rests on the control behind the widget. Qt
// keeps the returned object and deletes it; nullptr lets Qt go on to its other factories.
QAccessibleInterface* accessibleControl(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // The announcer is known by its object name, before a control is looked for, so it needs none
  // behind it.
  if (widget && widget->objectName() == kAnnouncerName) return new AnnouncerAccessible(widget);
  Control* control = controlOf(widget);
  if (!control) return nullptr;
  if (auto* label = dynamic_cast<Label*>(control)) return new LabelAccessible(widget, *label);
  if (dynamic_cast<Button*>(control)) return new ButtonAccessible(widget);
  if (dynamic_cast<TrackBar*>(control)) return new TrackBarAccessible(widget);
  if (dynamic_cast<Form*>(control)) return new FormAccessible(widget);
  if (dynamic_cast<Panel*>(control)) return new PanelAccessible(widget);
  if (dynamic_cast<Shape*>(control) || dynamic_cast<Bevel*>(control))
    return new GraphicAccessible(widget);
  return nullptr;  // lists, edit boxes, combo boxes, tabs: Qt's own, with the control's name
}

}  // namespace

void installAccessibleControls() {
  // No interface is made here; Qt calls the factory when an object's interface is first needed.
  QAccessible::installFactory(accessibleControl);
}

}  // namespace tuvo::widgets
