// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_choice_dialogs.h"

#include "color_ref.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>

namespace dialogs {
namespace {

QString FromUtf8(const std::string &s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string ToUtf8(const QString &s)
{
    return s.toStdString();
}

} // namespace

// nameStart is the index just after the last / or \. For example, "C:\tasks\box" with "txt" gives
// "C:\tasks\box.txt", while "box.v2", ".hidden" and a path ending in a separator stay as they are.
// A dot in a folder name does not count, because the search starts at nameStart.
std::string WithDefaultSuffix(const std::string &path, const std::string &suffix)
{
    const std::size_t nameStart =
        path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1;
    if (suffix.empty() || path.size() == nameStart ||
        path.find('.', nameStart) != std::string::npos)
        return path;
    return path + '.' + suffix;
}

void SetUpFileDialog(QFileDialog &dialog, const FileDialogRequest &request, bool save)
{
    dialog.setWindowTitle(FromUtf8(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog never asks before overwriting an existing file; any such question is left to the
    // caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(FromUtf8(request.filter));
    dialog.setDefaultSuffix(FromUtf8(request.defaultSuffix));
    dialog.setSizeGripEnabled(true);
    // The start folder is set only when it exists; otherwise the dialog keeps its own default
    // folder.
    if (!request.directory.empty() && QDir(FromUtf8(request.directory)).exists())
        dialog.setDirectory(FromUtf8(request.directory));
    if (!request.fileName.empty())
        dialog.selectFile(FromUtf8(request.fileName));
}

QtChoiceDialogs::QtChoiceDialogs(QWidget *parent)
    : m_parent(parent)
{}

std::optional<std::string> QtChoiceDialogs::RunFileDialog(const FileDialogRequest &request,
                                                          bool save)
{
    QFileDialog dialog(m_parent.data());
    SetUpFileDialog(dialog, request, save);
    // Cancelling, or accepting with nothing selected, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const std::string chosen =
        ToUtf8(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    // Some platform dialogs leave the suffix to the program.
    return save ? WithDefaultSuffix(chosen, request.defaultSuffix) : chosen;
}

std::optional<std::string> QtChoiceDialogs::ChooseOpenFile(const FileDialogRequest &request)
{
    return RunFileDialog(request, false);
}

std::optional<std::string> QtChoiceDialogs::ChooseSaveFile(const FileDialogRequest &request)
{
    return RunFileDialog(request, true);
}

std::optional<std::uint32_t> QtChoiceDialogs::ChooseColor(const ColorDialogRequest &request)
{
    // The custom colour slots belong to QColorDialog as a whole, not to one dialog. Every slot is
    // rewritten on each call, so with 16 slots and 3 given colours, slots 3..15 become white and
    // no colours from an earlier request remain.
    const int customSlots = QColorDialog::customCount();
    for (int i = 0; i < customSlots; ++i) {
        const bool given = static_cast<std::size_t>(i) < request.customColors.size();
        QColorDialog::setCustomColor(i,
                                     given ? ToQColor(request.customColors[i]) : QColor(Qt::white));
    }
    QColorDialog dialog(ToQColor(request.initial), m_parent.data());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FromQColor(dialog.selectedColor());
}

} // namespace dialogs
