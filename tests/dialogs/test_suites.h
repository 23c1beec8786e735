// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt Test suites of the dialogs binary; each runs one test class.
#pragma once

int RunParallepFormTests(int argc, char **argv);
int RunHelpFormTests(int argc, char **argv);
int RunMessageSinkTests(int argc, char **argv);
int RunChoiceDialogsTests(int argc, char **argv);
int RunToolkitTranslationTests(int argc, char **argv);
int RunSampleChooserTests(int argc, char **argv);
