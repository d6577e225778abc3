// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the ui layer only: the keyboard focus never falls to the bare window. A focused control
// that is switched off hands the focus on once the program has finished switching controls, to
// the nearest control that takes it (the next in the tab order, else the previous); when it is
// switched on again before the user has moved the focus (the power switch while a disc loads),
// it gets the focus back.

class QWidget;

namespace tuvo::widgets {

// The first control of window's tab order that takes the focus, or nothing.
QWidget* firstFocusable(QWidget* window);

// Called just before widget is disabled.
void keepFocusOf(QWidget* widget);
// Called just after widget is enabled again.
void giveBackFocusTo(QWidget* widget);

}  // namespace tuvo::widgets
