#include "ui/main/edit_commands.h"

#include "ui/main/edit_history.h"

namespace ui {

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

TaskEditCommand::TaskEditCommand(EditKind kind, model::TaskChange change, EditHistory &history)
    : QUndoCommand(EditKindText(kind))
    , m_kind(kind)
    , m_change(std::move(change))
    , m_history(history)
{
}

void TaskEditCommand::undo()
{
    Apply(true);
}

void TaskEditCommand::redo()
{
    // Pushing the command does not repeat the edit that was just done.
    if (m_done)
        return;
    Apply(false);
}

void TaskEditCommand::Apply(bool undo)
{
    RestoreBeside(undo);
    if (undo)
        m_change.Undo(m_history.Task(), m_history.Edit());
    else
        m_change.Redo(m_history.Task(), m_history.Edit());
    m_done = !undo;
    m_history.Applied();
}

void TaskEditCommand::RestoreBeside(bool) const {}

OpenCommand::OpenCommand(model::TaskChange change, FileState before, FileState after,
                         EditHistory &history)
    : TaskEditCommand(EditKind::Open, std::move(change), history)
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

std::size_t OpenCommand::Bytes() const
{
    std::size_t bytes = TaskEditCommand::Bytes() + m_before.fileName.capacity() +
                        m_after.fileName.capacity();
    // The saved contents are shared with the history; each counts where it is held.
    for (const FileState *state : {&m_before, &m_after})
        if (state->saved)
            bytes += state->saved->capacity();
    return bytes;
}

std::unique_ptr<TaskEditCommand> OpenCommand::Clone(EditHistory &history) const
{
    return std::make_unique<OpenCommand>(Change(), m_before, m_after, history);
}

void OpenCommand::RestoreBeside(bool undo) const
{
    History().RestoreFile(undo ? m_before : m_after);
}

std::unique_ptr<TaskEditCommand> MakeEditCommand(EditKind kind, model::TaskChange change,
                                                 EditHistory &history)
{
    switch (kind) {
    case EditKind::Stroke:
        return std::make_unique<StrokeCommand>(std::move(change), history);
    case EditKind::BoxFill:
        return std::make_unique<BoxFillCommand>(std::move(change), history);
    case EditKind::Clear:
        return std::make_unique<ClearCommand>(std::move(change), history);
    case EditKind::AreaSize:
        return std::make_unique<AreaSizeCommand>(std::move(change), history);
    case EditKind::Move:
        return std::make_unique<MoveCommand>(std::move(change), history);
    case EditKind::AddFigure:
        return std::make_unique<AddFigureCommand>(std::move(change), history);
    case EditKind::CopyFigure:
        return std::make_unique<CopyFigureCommand>(std::move(change), history);
    case EditKind::DeleteFigures:
        return std::make_unique<DeleteFiguresCommand>(std::move(change), history);
    case EditKind::Reorder:
        return std::make_unique<ReorderCommand>(std::move(change), history);
    case EditKind::Colour:
        return std::make_unique<ColourCommand>(std::move(change), history);
    case EditKind::StandardColours:
        return std::make_unique<StandardColoursCommand>(std::move(change), history);
    case EditKind::Orientation:
        return std::make_unique<OrientationCommand>(std::move(change), history);
    case EditKind::OnField:
        return std::make_unique<OnFieldCommand>(std::move(change), history);
    case EditKind::TakeSolution:
        return std::make_unique<TakeSolutionCommand>(std::move(change), history);
    case EditKind::ClearAll:
        break;
    case EditKind::Open:
        Q_ASSERT(!"an open step needs its files");
        break;
    }
    return std::make_unique<ClearAllCommand>(std::move(change), history);
}

} // namespace ui
