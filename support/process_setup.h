// SPDX-License-Identifier: GPL-3.0-or-later
// Settings of the process that the programs make first thing in main(), before
// any file is read or written.
#pragma once

namespace support {

// A write past the limit on the size of written files (RLIMIT_FSIZE, `ulimit -f`)
// then fails with EFBIG and is reported like a full disk, with the old file kept,
// instead of ending the program through SIGXFSZ with the temporary file left.
// Nothing to do on Windows.
void IgnoreFileSizeSignal();

// System error texts (SystemErrorText) in the user's language where the system
// has them, always in UTF-8. Only the messages and the character type follow the
// user's locale: numbers keep their '.'.
void UseUserLanguageForSystemErrors();

} // namespace support
