// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every suite of the dialogs binary in one application; fails when any fails.
#include "test_suites.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int failures = 0;
    failures += RunParallepFormTests(argc, argv);
    failures += RunHelpFormTests(argc, argv);
    failures += RunMessageSinkTests(argc, argv);
    failures += RunChoiceDialogsTests(argc, argv);
    failures += RunToolkitTranslationTests(argc, argv);
    failures += RunSampleChooserTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
