// SPDX-License-Identifier: GPL-3.0-or-later
// The two help texts of the program: on the whole program, and on the 3-D view.
// Plain text, paragraphs separated by empty lines.
#pragma once

namespace dialogs {

extern const char *const ProgramHelpText;
extern const char *const ViewHelpText;

} // namespace dialogs
