// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of a cue sheet or toc file as its readers take it, however it was saved: a sheet in
// UTF-16 with its byte-order mark (as some rippers write them) turned into UTF-8, a UTF-8
// byte-order mark dropped, and a line break after the last line (many sheets end without one,
// and libcue then refuses the whole sheet).

#include <string>

namespace tuvo::text {

std::string sheetText(const std::string& bytes);

}  // namespace tuvo::text
