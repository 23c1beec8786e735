// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every suite of the 3-D view's Qt binary in one application; fails when any fails.
#include "test_suites.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int failures = 0;
    failures += view3d_test::RunRenderTests(argc, argv);
    failures += view3d_test::RunSomaRenderTests(argc, argv);
#ifdef PLENIX_TEST_D3FORM
    failures += view3d_test::RunD3FormTests(argc, argv);
#endif
    return failures == 0 ? 0 : 1;
}
