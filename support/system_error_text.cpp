// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_error_text.h"

#include <cstring>
#include <system_error>

namespace support {
namespace {

// strerror_r comes in two forms: the GNU one returns the text, which may or may
// not be in the buffer; the POSIX one fills the buffer and returns 0.
[[maybe_unused]] const char *ErrorText(const char *result, const char *)
{
    return result;
}

[[maybe_unused]] const char *ErrorText(int result, const char *buffer)
{
    return result == 0 ? buffer : nullptr;
}

} // namespace

std::string SystemErrorText(int code)
{
    if (code == 0)
        return std::string();
#ifdef _WIN32
    return std::generic_category().message(code);
#else
    char buffer[512] = {};
    const char *text = ErrorText(::strerror_r(code, buffer, sizeof buffer), buffer);
    return text && *text ? std::string(text) : std::generic_category().message(code);
#endif
}

} // namespace support
