// SPDX-License-Identifier: GPL-3.0-or-later
// The whole content of a scratch stream (std::tmpfile) that a test handed to
// code that writes text.
#pragma once

#include <cstdio>
#include <string>

namespace testing_support {

// Reads the stream from its start and closes it.
inline std::string TakeContents(std::FILE *f)
{
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(f);
    return text;
}

} // namespace testing_support
