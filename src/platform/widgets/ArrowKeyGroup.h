// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls laid out in a grid that the keyboard reaches as one: Tab enters the group at the one
// last focused (the first at the start), the arrow keys move within it row by row, Home and End
// go to the first and the last.

#include <vector>

#include "platform/widgets/Control.h"

namespace tuvo::widgets {

// members in reading order, columns of them a row. The members must take the focus by Tab.
void groupForArrowKeys(const std::vector<Control*>& members, int columns);

}  // namespace tuvo::widgets
