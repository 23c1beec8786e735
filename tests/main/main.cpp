// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every suite of the main window binary in one application; fails when any fails.
#include "test_suites.h"

#include <QApplication>

// Each Run…Tests call hands its test object to QTest::qExec with the same arguments and returns
// that suite's failed count, so every suite runs even after an earlier one fails.
int main(int argc, char **argv)
{
    // The offscreen platform is set only when the environment names none, and before QApplication
    // exists, because the platform is chosen when the application is built.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int failures = 0;
    failures += RunEditorRulesTests(argc, argv);
    failures += RunEditorWindowTests(argc, argv);
    failures += RunEditorPixelsTests(argc, argv);
    failures += RunFigureListTests(argc, argv);
    failures += RunStartupTests(argc, argv);
    failures += RunSolveBrowseTests(argc, argv);
    failures += RunSolveThreadTests(argc, argv);
    failures += RunContinueSearchTests(argc, argv);
    failures += RunColourStripTests(argc, argv);
    failures += RunFileCommandsTests(argc, argv);
    failures += RunProgramTests(argc, argv);
    failures += RunSampleCommandsTests(argc, argv);
    failures += RunUndoTests(argc, argv);
    failures += RunMainControllerTests(argc, argv);
    failures += RunTurnCommandsTests(argc, argv);
    failures += RunMenuBarTests(argc, argv);
    failures += RunZoomRulesTests(argc, argv);
    failures += RunZoomWindowTests(argc, argv);
    // The failed counts are summed, so the exit code is 1 when any suite failed and 0 otherwise.
    return failures == 0 ? 0 : 1;
}
