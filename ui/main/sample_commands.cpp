// SPDX-License-Identifier: GPL-3.0-or-later
// The sample tasks: F4 or "Примеры задач…" in the context menu of the figure
// list's background shows the chooser, and the chosen sample opens like a task
// file, except that the installed file never becomes the file Save writes: the
// title and Save name a standard file in the user's folder instead. The same
// menu offers to go on with a stopped solve when there is one.
#include "model/task_file.h"
#include "support/paths.h"
#include "ui/dialogs/file_folders.h"
#include "ui/dialogs/sample_chooser.h"
#include "ui/dialogs/sample_folder.h"
#include "ui/main/figure_list_layout.h"
#include "ui/main/picture_zoom.h"
#include "ui/main/plenix_form.h"
#include "ui/main/task_file_names.h"
#include "ui/view3d/picture_view.h"

#include <QAction>
#include <QMenu>
#include <QScrollArea>

namespace ui {

void TPlenixForm::CreateSampleCommands()
{
    SamplesA = new QAction(QStringLiteral("Примеры задач…"), this);
    SamplesA->setShortcut(QKeySequence(Qt::Key_F4));
    SamplesA->setShortcutContext(Qt::ApplicationShortcut);
    SamplesA->setShortcutVisibleInContextMenu(true);
    addAction(SamplesA);
    connect(SamplesA, &QAction::triggered, this, &TPlenixForm::SamplesAExecute);
    // The whole scroll box of the list, also below the figures, offers the menu.
    ImFSB->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ImFSB, &QWidget::customContextMenuRequested, this, &TPlenixForm::ImFContextMenu);
}

void TPlenixForm::ImFContextMenu(QPoint pos)
{
    // A figure keeps its own clicks; the empty space offers the samples.
    const QPoint inList = ImF->mapFrom(ImFSB->viewport(), pos);
    if (m_ctl.MainState == TMainState::msSolve ||
        (ImF->rect().contains(inList) && FigureAt(m_ctl.Task, UnzoomPixel(inList.x(), m_zoom),
                                                  UnzoomPixel(inList.y(), m_zoom)) >= 0))
        return;
    QMenu menu(this);
    menu.addAction(SamplesA);
    if (m_ctl.CanContinueSolve())
        menu.addAction(ContinueA);
    menu.exec(ImFSB->viewport()->mapToGlobal(pos));
}

void TPlenixForm::SamplesAExecute()
{
    if (m_ctl.MainState == TMainState::msSolve || !SaveChangesFirst())
        return;
    const std::optional<std::string> chosen =
        m_companions.chooseSample
            ? m_companions.chooseSample()
            : dialogs::ChooseSample(this, m_messages, dialogs::SamplesDir(), m_lastSample);
    if (!chosen)
        return;
    m_lastSample = support::NamePart(*chosen) + ".f3d";
    OpenSample(*chosen);
}

void TPlenixForm::OpenSample(const std::string &fileName)
{
    if (m_ctl.MainState == TMainState::msSolve)
        return;
    const std::string folder =
        SampleSaveFolder(dialogs::ProposedFolder(*m_settingsFile, m_ctl.Files.CurrentFileName),
                         support::DirPart(fileName, false), m_ctl.Files.ProgramDir);
    OpenAsStep(fileName, [this, &folder] {
        m_ctl.Files.CurrentFileName =
            TaskFileIn(folder, FreeStandardName(folder, model::StandardName(m_ctl.Task)));
        m_ctl.SetTitleNamesFile(true);
    });
}

} // namespace ui
