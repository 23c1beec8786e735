// SPDX-License-Identifier: GPL-3.0-or-later
// Test runner for the settings: the placement tests need a QApplication, which
// runs on the offscreen platform unless the environment chooses another.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
