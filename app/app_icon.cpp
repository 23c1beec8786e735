// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_icon.h"

#include <QString>

// The resources of a static library are registered by hand.
static void RegisterIconResources()
{
    Q_INIT_RESOURCE(app_icon);
}

namespace program {

QIcon AppIcon()
{
    RegisterIconResources();
    QIcon icon;
    for (const int size : kIconSizes)
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace program
