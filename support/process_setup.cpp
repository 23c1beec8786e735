// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_setup.h"

#ifndef _WIN32
#include <clocale>
#include <csignal>
#endif
#ifdef __GLIBC__
#include <libintl.h>
#endif

namespace support {

void IgnoreFileSizeSignal()
{
#ifndef _WIN32
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

void UseUserLanguageForSystemErrors()
{
#ifndef _WIN32
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
#endif
#ifdef __GLIBC__
    // glibc's error texts come from its own message catalogue, converted to the
    // locale's character set unless told otherwise.
    bind_textdomain_codeset("libc", "UTF-8");
#endif
}

} // namespace support
