// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tuvo32 --lookup [DRIVE] [--store 1|2]: the disc's key and the titles every source has for it,
// printed in UTF-8; with --store, the first source's titles written into that title set of the
// catalogue. Needs no display.

#include <string>

#include "app/CommandLine.h"
#include "platform/diagnostics/Diagnostics.h"

namespace tuvo::app {

// The exit status: 0 when the disc was looked up (and stored), 1 when it could not be.
// Problems go to the reporter.
int runLookupCommand(int argc, char** argv, const CommandLine& line, const std::string& catalogue,
                     diagnostics::Reporter& reporter);

}  // namespace tuvo::app
