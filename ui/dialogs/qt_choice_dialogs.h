// SPDX-License-Identifier: GPL-3.0-or-later
// The real file and colour dialogs: the platform's own where Qt has them.
#pragma once

#include "choice_dialogs.h"

#include <QPointer>

class QFileDialog;
class QWidget;

namespace dialogs {

// The path with ".suffix" added when its file name has no extension at all.
std::string WithDefaultSuffix(const std::string &path, const std::string &suffix);

// A file dialog set up from a request: filter, default suffix, start folder and
// proposed name, resizable, no overwrite question of its own. Not shown.
void SetUpFileDialog(QFileDialog &dialog, const FileDialogRequest &request, bool save);

class QtChoiceDialogs final : public ChoiceDialogs
{
  public:
    explicit QtChoiceDialogs(QWidget *parent = nullptr);

    std::optional<std::string> ChooseOpenFile(const FileDialogRequest &request) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest &request) override;
    std::optional<std::uint32_t> ChooseColor(const ColorDialogRequest &request) override;

  private:
    std::optional<std::string> RunFileDialog(const FileDialogRequest &request, bool save);

    QPointer<QWidget> m_parent;
};

} // namespace dialogs
