// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt Test suites of the export binary; each runs one test class.
#pragma once

int RunPicturesTests(int argc, char **argv);
int RunSheetFilesTests(int argc, char **argv);
int RunExportCommandsTests(int argc, char **argv);
int RunLongExportTests(int argc, char **argv);
