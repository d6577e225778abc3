// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A horizontal track bar. onChange fires once for each step of the user's own action (a click
// beside the thumb, a key, a drag movement) and once more when the move ends, a notification
// the handler can tell apart. Positions and ranges set by the program fire nothing.

#include <functional>
#include <optional>
#include <string>

#include "platform/widgets/Control.h"

namespace tuvo::widgets {

enum class TrackBarNotification { Step, EndOfMove };

class TrackBar : public Control {
 public:
  TrackBar(Control* parent, std::string name);

  int position() const;
  void setPosition(int position);  // clamped to the range
  int min() const;
  int max() const;
  void setRange(int min, int max);
  int lineSize() const;
  int pageSize() const;
  // The value a screen reader hears: the position the program says the bar stands for, which
  // may differ from where its thumb was left; the thumb's position until one is given.
  int accessibleValue() const { return accessibleValue_.value_or(position()); }
  void setAccessibleValue(int value) { accessibleValue_ = value; }
  // A move to position as the user's own (a reader sets the value): one step, then the end.
  void moveAsUser(int position);

  std::function<void(TrackBarNotification)> onChange;
  void fireChange(TrackBarNotification notification);

 private:
  std::optional<int> accessibleValue_;
};

}  // namespace tuvo::widgets
