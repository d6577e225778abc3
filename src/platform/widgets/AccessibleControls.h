// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Inside the ui layer only: what screen readers see of the controls Qt does not know (labels
// that press like buttons, lamps, the track bar's value, the windows' roles), made from each
// control's accessible name, description, checked state and actions.

#include <QString>

namespace tuvo::widgets {

// The object name of a window's announcer, the notification that carries what a window has a
// reader say (Form::announce).
inline const QString kAnnouncerName = QStringLiteral("tuvoAnnouncer");

// Teaches Qt's accessibility to ask the controls; once, when the application starts.
void installAccessibleControls();

}  // namespace tuvo::widgets
