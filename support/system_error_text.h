// SPDX-License-Identifier: GPL-3.0-or-later
// The system's text for an error number, the reason a file message gives.
#pragma once

#include <string>

namespace support {

// The system's text for an error number (errno), in the user's language where
// the system has it; empty for 0. Safe from any thread.
std::string SystemErrorText(int code);

} // namespace support
