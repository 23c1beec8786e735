// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every suite of the export binary in one application; fails when any fails.
#include "test_suites.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int failures = 0;
    failures += RunPicturesTests(argc, argv);
    failures += RunSheetFilesTests(argc, argv);
    failures += RunExportCommandsTests(argc, argv);
    failures += RunLongExportTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
