// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common part of every control: place, size, colours, font, hint, tag, enabled state and
// the mouse events, fired by real Qt input inside the application's error boundary.
//
// A control owns its Qt widget. Graphic controls (labels, shapes, bevels) are drawn on their
// parent's surface beneath every windowed control, whatever the order they were made in.

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/widgets/Color.h"

class QWidget;

namespace tuvo::widgets {

enum class MouseButton { Left, Right, Middle };
enum class Alignment { Left, Right, Center };

struct Font {
  std::string name;  // code page 932; empty means the panel face "ＭＳ Ｐゴシック"
  int height = 12;   // character height in pixels
  TColor color = clWindowText;
  bool bold = false;
  bool italic = false;
  int stretch = 100;   // horizontal, in percent: narrows a substitute face with wider figures
  bool smooth = true;  // antialiased; small panel texts are drawn in full colour without
};

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  Control* parent() const { return parent_; }
  QWidget* widget() const;  // for rendering and driving input in tests

  void setBounds(int left, int top, int width, int height);
  int left() const;
  int top() const;
  int width() const;
  int height() const;

  bool enabled() const;
  void setEnabled(bool enabled);
  bool visible() const;
  void setVisible(bool visible);
  // Gives the control the keyboard focus; in a window not shown yet, the focus it will open with.
  void setFocus();
  // Whether the control is its window's focus (the one it opens with, while not shown).
  bool focused() const;
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  const std::string& hint() const { return hint_; }
  bool showHint() const { return showHint_; }
  void setHint(std::string hint, bool shown);

  // What a screen reader says of the control, in UTF-8 and the desktop's language (see
  // spoken()): its name, and a longer description. A new name is announced to the reader
  // unless it comes quietly (a clock's running seconds).
  const std::string& accessibleName() const { return accessibleName_; }
  // True when the name changed.
  bool setAccessibleName(std::string utf8, bool announced = true);
  void setAccessibleDescription(std::string utf8);
  // Or both asked for only when a reader wants them, never announced: for what changes often
  // and matters only when asked (a clock, twenty track buttons). Empty functions: the texts set.
  void setAccessibleTextSources(std::function<std::string()> name,
                                std::function<std::string()> description);
  // What the reader is told now: the source's text, else the text set.
  std::string spokenName() const;
  std::string spokenDescription() const;
  // A control whose meaning a reader gets elsewhere (a lamp beside its switch, a decoration)
  // is left out of what it reads.
  bool accessibleHidden() const { return accessibleHidden_; }
  void setAccessibleHidden(bool hidden) { accessibleHidden_ = hidden; }
  // A switch that is on or off: a reader hears it checked or not. Nothing for other controls.
  std::optional<bool> checked() const { return checked_; }
  void setChecked(bool on);
  // The right button's action, named for a reader and reachable from the keyboard (Shift+Space
  // or the menu key on the focused control): a right-button press and release at its middle.
  const std::string& secondaryAction() const { return secondaryAction_; }
  void setSecondaryAction(std::string utf8Name) { secondaryAction_ = std::move(utf8Name); }
  // The left button's press, click and release at the control's middle, as a key or a reader's
  // action gives them; and the right button's press and release.
  void pressFromKeyboard();
  void pressSecondaryFromKeyboard();

  const Font& font() const { return font_; }
  void setFont(Font font);
  TColor fontColor() const { return font_.color; }
  void setFontColor(TColor color);
  TColor color() const { return color_; }
  void setColor(TColor color);

  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void()> onEnter;
  std::function<void(MouseButton, int x, int y)> onMouseDown;
  std::function<void(MouseButton, int x, int y)> onMouseUp;
  std::function<void(int x, int y)> onMouseMove;

  // Called by the control's widget when Qt delivers the input; each runs guarded.
  void fireClick();
  void fireDblClick();
  void fireEnter();
  void fireMouseDown(MouseButton button, int x, int y);
  void fireMouseUp(MouseButton button, int x, int y);
  void fireMouseMove(int x, int y);

 protected:
  Control(Control* parent, std::string name, bool graphic);
  // Called once by the subclass's constructor: takes ownership of widget and gives it to the
  // parent's widget. A graphic control is drawn on its parent beneath the windowed ones.
  void attach(QWidget* widget);
  // Redraws the widget after a change of colour or font.
  virtual void applyLook();

 private:
  Control* parent_;
  std::string name_;
  QWidget* widget_ = nullptr;
  // The first windowed control made on this one: the graphic controls go beneath it.
  QWidget* lowestWindowedChild_ = nullptr;
  bool graphic_;
  int tag_ = 0;
  std::string hint_;
  bool showHint_ = false;
  Font font_;
  TColor color_ = clBtnFace;
  std::string accessibleName_;
  std::string accessibleDescription_;
  std::function<std::string()> nameSource_;
  std::function<std::string()> descriptionSource_;
  bool accessibleHidden_ = false;
  std::optional<bool> checked_;
  std::string secondaryAction_;
};

// Control that owns widget, or nothing for a widget that is not a control's.
Control* controlOf(const QWidget* widget);

// A text for screen readers in the desktop's language, as Qt's translations give it (UTF-8):
// context and english name the text; %1, %2 ... are replaced by arguments in order (UTF-8).
std::string spoken(const char* context, const char* english,
                   std::initializer_list<std::string> arguments = {});

// The keyboard's tab order among windowed controls, in the order given.
void setTabOrder(std::initializer_list<Control*> controls);

}  // namespace tuvo::widgets
