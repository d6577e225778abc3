// SPDX-FileCopyrightText: 2026 The Tuvo32 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether bytes from outside (a picture fetched from the network) are a JPEG or PNG picture
// that decodes, with a decoder bounded in the size it accepts and the memory it allocates.

#include <string>

namespace tuvo::widgets {

bool decodesAsPicture(const std::string& bytes);

}  // namespace tuvo::widgets
