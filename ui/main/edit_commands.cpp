// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/edit_commands.h"

#include "ui/main/edit_history.h"

namespace ui {

// Every kind maps to a fixed label; the empty string after the switch is reached only by a value
// outside the enumeration.
QString EditKindText(EditKind kind)
{
    switch (kind) {
    case EditKind::Stroke:
        return QStringLiteral("Рисование");
    case EditKind::BoxFill:
        return QStringLiteral("Параллелепипед");
    case EditKind::Clear:
        return QStringLiteral("Очистка");
    case EditKind::AreaSize:
        return QStringLiteral("Размер поля");
    case EditKind::Move:
        return QStringLiteral("Сдвиг");
    case EditKind::Turn:
        return QStringLiteral("Поворот");
    case EditKind::Mirror:
        return QStringLiteral("Отражение");
    case EditKind::AddFigure:
        return QStringLiteral("Добавление фигурки");
    case EditKind::CopyFigure:
        return QStringLiteral("Копирование фигурки");
    case EditKind::DeleteFigures:
        return QStringLiteral("Удаление фигурок");
    case EditKind::Reorder:
        return QStringLiteral("Порядок фигурок");
    case EditKind::Colour:
        return QStringLiteral("Цвет");
    case EditKind::StandardColours:
        return QStringLiteral("Стандартные цвета");
    case EditKind::Orientation:
        return QStringLiteral("Ориентация");
    case EditKind::OnField:
        return QStringLiteral("Фигурки на поле");
    case EditKind::TakeSolution:
        return QStringLiteral("Решение на поле");
    case EditKind::ClearAll:
        return QStringLiteral("Очистка задачи");
    case EditKind::Open:
        return QStringLiteral("Открытие задачи");
    }
    return {};
}

// The kind's label becomes the command text that QUndoStack shows.
TaskEditCommand::TaskEditCommand(EditKind kind, model::TaskChange change, EditHistory &history)
    : QUndoCommand(EditKindText(kind))
    , m_kind(kind)
    , m_change(std::move(change))
    , m_history(history)
{
    // Open steps must use the other constructor, which also stores the file states to switch
    // between.
    Q_ASSERT(kind != EditKind::Open); // an open step needs its files
}

TaskEditCommand::TaskEditCommand(model::TaskChange change, FileState before, FileState after,
                                 EditHistory &history)
    : QUndoCommand(EditKindText(EditKind::Open))
    , m_kind(EditKind::Open)
    , m_change(std::move(change))
    , m_files(std::make_unique<const FileSwitch>(FileSwitch{std::move(before), std::move(after)}))
    , m_history(history)
{}

void TaskEditCommand::undo()
{
    Apply(true);
}

// QUndoStack::push calls redo at once; m_done is still true then, so the already done edit is not
// repeated, while after an undo m_done is false and the change is applied again.
void TaskEditCommand::redo()
{
    // Pushing the command does not repeat the edit that was just done.
    if (m_done)
        return;
    Apply(false);
}

// For an open step the file state is restored first, then the task change runs in the chosen
// direction, and Applied lets the window refresh last.
void TaskEditCommand::Apply(bool undo)
{
    if (m_files)
        m_history.RestoreFile(undo ? m_files->before : m_files->after);
    if (undo)
        m_change.Undo(m_history.Task(), m_history.Edit());
    else
        m_change.Redo(m_history.Task(), m_history.Edit());
    // Records the direction so that only a redo that follows an undo applies the change.
    m_done = !undo;
    m_history.Applied();
}

// Counts strings by capacity rather than length, since capacity is what the heap holds.
std::size_t TaskEditCommand::Bytes() const
{
    std::size_t bytes = sizeof(*this) + m_change.Bytes();
    if (!m_files)
        return bytes;
    bytes += sizeof(FileSwitch) + m_files->before.fileName.capacity() +
             m_files->after.fileName.capacity();
    // The saved contents are shared with the history; each counts where it is held.
    for (const FileState *state : {&m_files->before, &m_files->after})
        if (state->saved)
            bytes += state->saved->capacity();
    return bytes;
}

// The copy starts with m_done true, so when Trim pushes it onto the cleared stack its redo does
// nothing.
std::unique_ptr<TaskEditCommand> TaskEditCommand::Clone(EditHistory &history) const
{
    if (m_files)
        return std::make_unique<TaskEditCommand>(m_change, m_files->before, m_files->after,
                                                 history);
    return std::make_unique<TaskEditCommand>(m_kind, m_change, history);
}

} // namespace ui
