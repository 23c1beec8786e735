// SPDX-License-Identifier: GPL-3.0-or-later
// A fault for the replacing writer (WriteWholeFile and the streaming
// TReplacingFile) that makes one of its steps fail as the system would.
#pragma once

#include "support/replacing_write.h"

namespace testing_support {

inline support::WriteFault FailAt(support::WriteStep step)
{
    return [step](support::WriteStep s) { return s == step; };
}

} // namespace testing_support
