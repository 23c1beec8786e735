// The undoable steps of the main window: one command class per kind of edit,
// each holding the change record of its edit (and, when a file was opened, the
// file the task belonged to before and after). Pushing a command does not
// repeat the edit: the window has done it already.
#pragma once

#include "model/task_change.h"

#include <QString>
#include <QUndoCommand>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class EditHistory;

enum class EditKind
{
    Stroke,          // paint or erase, press to release
    BoxFill,         // the box button
    Clear,           // the clear button
    AreaSize,        // a size spin edit, with the moves it causes
    Move,            // the move buttons, to the origin included
    AddFigure,       // "+"
    CopyFigure,      // both copy buttons
    DeleteFigures,   // "-"
    Reorder,         // the four reordering buttons
    Colour,          // a strip click or the colour dialog
    StandardColours, // "Подряд"
    Orientation,     // the rotate and flip check boxes
    OnField,         // the figures-on-field switch
    TakeSolution,    // "Ост. на поле"
    ClearAll,        // clearing the whole task
    Open,            // opening a task file or a sample
};

// The step's name, as an undo list would show it.
QString EditKindText(EditKind kind);

// The file a task belongs to: its name, whether the title shows it, and the
// content (task bytes without selection) that counts as saved.
struct FileState
{
    std::string fileName;
    bool titleNamed = false;
    std::shared_ptr<const std::vector<std::uint8_t>> saved;

    bool SameFile(const FileState &other) const
    {
        return fileName == other.fileName && titleNamed == other.titleNamed;
    }
};

class TaskEditCommand : public QUndoCommand
{
  public:
    TaskEditCommand(EditKind kind, model::TaskChange change, EditHistory &history);

    void undo() override;
    void redo() override;

    EditKind Kind() const { return m_kind; }
    const model::TaskChange &Change() const { return m_change; }
    // Heap bytes of the step, for the memory bound of the history.
    virtual std::size_t Bytes() const { return sizeof(*this) + m_change.Bytes(); }
    // A copy that counts as done, for rebuilding a trimmed history.
    virtual std::unique_ptr<TaskEditCommand> Clone(EditHistory &history) const = 0;

  protected:
    // Puts back what the step changed besides the task (undo: as it was before).
    virtual void RestoreBeside(bool undo) const;
    EditHistory &History() const { return m_history; }

  private:
    void Apply(bool undo);

    EditKind m_kind;
    model::TaskChange m_change;
    EditHistory &m_history;
    bool m_done = true; // the edit is done when the command is pushed
};

// The command class of one kind of task edit.
template <EditKind K> class EditCommand final : public TaskEditCommand
{
  public:
    EditCommand(model::TaskChange change, EditHistory &history)
        : TaskEditCommand(K, std::move(change), history)
    {
    }
    std::unique_ptr<TaskEditCommand> Clone(EditHistory &history) const override
    {
        return std::make_unique<EditCommand>(Change(), history);
    }
};

using StrokeCommand = EditCommand<EditKind::Stroke>;
using BoxFillCommand = EditCommand<EditKind::BoxFill>;
using ClearCommand = EditCommand<EditKind::Clear>;
using AreaSizeCommand = EditCommand<EditKind::AreaSize>;
using MoveCommand = EditCommand<EditKind::Move>;
using AddFigureCommand = EditCommand<EditKind::AddFigure>;
using CopyFigureCommand = EditCommand<EditKind::CopyFigure>;
using DeleteFiguresCommand = EditCommand<EditKind::DeleteFigures>;
using ReorderCommand = EditCommand<EditKind::Reorder>;
using ColourCommand = EditCommand<EditKind::Colour>;
using StandardColoursCommand = EditCommand<EditKind::StandardColours>;
using OrientationCommand = EditCommand<EditKind::Orientation>;
using OnFieldCommand = EditCommand<EditKind::OnField>;
using TakeSolutionCommand = EditCommand<EditKind::TakeSolution>;
using ClearAllCommand = EditCommand<EditKind::ClearAll>;

// Opening a file: undo returns to the task before and to its file.
class OpenCommand final : public TaskEditCommand
{
  public:
    OpenCommand(model::TaskChange change, FileState before, FileState after, EditHistory &history);
    std::size_t Bytes() const override;
    std::unique_ptr<TaskEditCommand> Clone(EditHistory &history) const override;

  protected:
    void RestoreBeside(bool undo) const override;

  private:
    FileState m_before, m_after;
};

// The command of a kind of edit other than Open.
std::unique_ptr<TaskEditCommand> MakeEditCommand(EditKind kind, model::TaskChange change,
                                                 EditHistory &history);

} // namespace ui
