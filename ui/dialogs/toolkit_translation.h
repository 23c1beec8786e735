// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in Russian, like the rest of the program: the file and colour
// dialogs and the standard buttons. The translation is Qt's "qtbase_ru.qm",
// looked for in Qt's translations folder, next to the executable and in the
// program's data folders; without it those dialogs stay in English and nothing
// else changes.
#pragma once

#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace dialogs {

// The folders searched, in order.
QStringList ToolkitTranslationFolders();

// Makes Russian the default locale (sizes and dates in the file dialog) and
// installs the first "qtbase_ru.qm" of the folders that loads; the translator
// belongs to the application. Null when none does.
QTranslator *InstallToolkitTranslation(QCoreApplication &app,
                                       const QStringList &folders = ToolkitTranslationFolders());

} // namespace dialogs
