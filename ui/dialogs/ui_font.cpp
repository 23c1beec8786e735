// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_font.h"

namespace dialogs {

QString UiFontFamily()
{
#ifdef _WIN32
    return QStringLiteral("Tahoma");
#else
    return QStringLiteral("DejaVu Sans");
#endif
}

QFont UiFont(int pixelSize, bool bold)
{
    QFont font(UiFontFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // The hint lets Qt pick some sans-serif font when the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace dialogs
