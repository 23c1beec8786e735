// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/edit_history.h"

#include "model/task.h"
#include "model/task_file.h"

#include <algorithm>
#include <utility>

namespace ui {

// QUndoStack itself drops the oldest steps beyond kMaxSteps (200); the byte bound is kept
// separately by Trim.
EditHistory::EditHistory(model::TTask &task, model::EditState &edit, model::TaskFileState &files,
                         std::function<void()> applied, QObject *parent)
    : QObject(parent)
    , m_task(task)
    , m_edit(edit)
    , m_files(files)
    , m_applied(std::move(applied))
{
    m_stack.setUndoLimit(kMaxSteps);
}

// m_depth counts nesting: only the outermost Begin takes the snapshot and sets the kind, so a Move
// begun inside a Colour step ends up in the Colour step.
void EditHistory::Begin(EditKind kind)
{
    // A stroke whose release was missed is closed as its own step before the new one starts.
    if (InStroke())
        Finish();
    if (m_depth++ > 0)
        return;
    m_kind = kind;
    m_snapshot = model::TaskSnapshot::Take(m_task, m_edit);
}

void EditHistory::Finish()
{
    // An unmatched Finish at depth zero does nothing, and an inner Finish only lowers the depth.
    if (m_depth == 0 || --m_depth > 0)
        return;
    const model::TaskSnapshot before = *std::exchange(m_snapshot, std::nullopt);
    model::TaskChange change = model::TaskChange::Between(before, m_task, m_edit);
    // An edit that changed nothing pushes no command.
    if (!change.Empty())
        Push(std::make_unique<TaskEditCommand>(m_kind, std::move(change), *this));
}

void EditHistory::Cancel()
{
    // Dropping the snapshot makes InStep false again.
    if (m_depth == 0 || --m_depth > 0)
        return;
    m_snapshot.reset();
}

void EditHistory::FinishOpen(const FileState &before, const FileState &after)
{
    if (m_depth == 0 || --m_depth > 0)
        return;
    const model::TaskSnapshot snapshot = *std::exchange(m_snapshot, std::nullopt);
    model::TaskChange change = model::TaskChange::Between(snapshot, m_task, m_edit);
    // An open that left the task data as it was still becomes a step when the file name or the
    // title flag differs.
    if (!change.Empty() || !before.SameFile(after))
        Push(std::make_unique<TaskEditCommand>(std::move(change), before, after, *this));
    else
        emit stepsChanged(); // the same task again: only its saved content may differ
}

void EditHistory::Push(std::unique_ptr<TaskEditCommand> command)
{
    m_stack.push(command.release());
    Trim();
    emit stepsChanged();
}

void EditHistory::Trim()
{
    // With a single step nothing is trimmed, even when that step alone is above the byte bound.
    if (m_stack.count() <= 1 || Bytes() <= m_maxBytes)
        return;
    // The newest steps that fit are kept, the newest one in any case; the stack
    // is rebuilt from copies of them, which count as done.
    std::vector<std::unique_ptr<TaskEditCommand>> kept;
    std::size_t bytes = 0;
    // Walks from the newest command to the oldest and adds up sizes; with a bound of 100 and
    // newest sizes 60, 30, 20 it keeps 60 and 30 and stops at 110.
    for (int i = m_stack.count() - 1; i >= 0; --i) {
        const auto *command = static_cast<const TaskEditCommand *>(m_stack.command(i));
        bytes += command->Bytes();
        if (!kept.empty() && bytes > m_maxBytes)
            break;
        kept.push_back(command->Clone(*this));
    }
    // Every command is at or below the index here, since push has just dropped the redo steps.
    m_stack.clear();
    // Pushed oldest first so the newest ends on top and the index points past it.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it)
        m_stack.push(it->release());
}

std::size_t EditHistory::Bytes() const
{
    std::size_t bytes = 0;
    for (int i = 0; i < m_stack.count(); ++i)
        bytes += static_cast<const TaskEditCommand *>(m_stack.command(i))->Bytes();
    return bytes;
}

void EditHistory::Undo()
{
    if (InStroke())
        Finish();
    // No undo while a non-stroke step is open, since its snapshot would no longer match the task.
    if (InStep() || !m_stack.canUndo())
        return;
    m_stack.undo();
    emit stepsChanged();
}

void EditHistory::Redo()
{
    if (InStroke())
        Finish();
    if (InStep() || !m_stack.canRedo())
        return;
    m_stack.redo();
    emit stepsChanged();
}

void EditHistory::SetSaved(std::vector<std::uint8_t> content)
{
    m_saved = std::make_shared<const std::vector<std::uint8_t>>(std::move(content));
}

FileState EditHistory::CurrentFile() const
{
    return {m_files.CurrentFileName, m_files.TitleNamesFile, m_saved};
}

void EditHistory::RestoreFile(const FileState &state)
{
    m_files.CurrentFileName = state.fileName;
    m_files.TitleNamesFile = state.titleNamed;
    m_saved = state.saved;
}

bool EditHistory::Unsaved() const
{
    // Without saved content the task never counts as unsaved; the bytes leave out the selection,
    // so selecting alone marks nothing.
    return m_saved && model::TaskBytes(m_task, m_edit, false) != *m_saved;
}

void EditHistory::Applied() const
{
    if (m_applied)
        m_applied();
}

} // namespace ui
