// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/dropped_files.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace ui {

// Scans the URLs just as taking the file does.
bool HasDroppedFiles(const QMimeData &data)
{
    return FirstDroppedFile(data).has_value();
}

std::optional<std::string> FirstDroppedFile(const QMimeData &data)
{
    if (!data.hasUrls())
        return std::nullopt;
    // URLs that are not local files are skipped, so a drop mixing them with a file still yields
    // that file.
    for (const QUrl &url : data.urls()) {
        if (url.isLocalFile())
            return QDir::toNativeSeparators(url.toLocalFile()).toStdString();
    }
    return std::nullopt;
}

} // namespace ui
