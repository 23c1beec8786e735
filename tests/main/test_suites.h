// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt Test suites of the main window binary; each runs one test class.
#pragma once

int RunEditorRulesTests(int argc, char **argv);
int RunEditorWindowTests(int argc, char **argv);
int RunEditorPixelsTests(int argc, char **argv);
int RunFigureListTests(int argc, char **argv);
// Its definition builds a StartupTest and returns QTest::qExec's result for it, non-zero on a
// failure.
int RunStartupTests(int argc, char **argv);
int RunSolveBrowseTests(int argc, char **argv);
int RunSolveThreadTests(int argc, char **argv);
int RunContinueSearchTests(int argc, char **argv);
int RunColourStripTests(int argc, char **argv);
int RunFileCommandsTests(int argc, char **argv);
int RunProgramTests(int argc, char **argv);
int RunSampleCommandsTests(int argc, char **argv);
int RunUndoTests(int argc, char **argv);
int RunMainControllerTests(int argc, char **argv);
// Its definition builds a TurnCommandsTest and returns QTest::qExec's result in the same way.
int RunTurnCommandsTests(int argc, char **argv);
int RunMenuBarTests(int argc, char **argv);
int RunZoomRulesTests(int argc, char **argv);
int RunZoomWindowTests(int argc, char **argv);
