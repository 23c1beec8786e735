// SPDX-License-Identifier: GPL-3.0-or-later
// The undoable steps of the main window: one command class for every kind of
// edit, holding the kind, the change record of its edit and, when a file was
// opened, the file the task belonged to before and after. Pushing a command
// does not repeat the edit: the window has done it already.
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
    Turn,            // a quarter turn about an axis
    Mirror,          // the mirror image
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

// One undoable step of any kind: the kind names it, the change record takes
// the task back and forth, and a step that opened a file also carries the file
// the task belonged to before and after.
class TaskEditCommand final : public QUndoCommand
{
  public:
    // A step of any kind but Open.
    TaskEditCommand(EditKind kind, model::TaskChange change, EditHistory &history);
    // Opening a file: undo returns to the task before and to its file.
    TaskEditCommand(model::TaskChange change, FileState before, FileState after,
                    EditHistory &history);

    void undo() override;
    void redo() override;

    EditKind Kind() const { return m_kind; }
    const model::TaskChange &Change() const { return m_change; }
    // Heap bytes of the step, for the memory bound of the history.
    std::size_t Bytes() const;
    // A copy that counts as done, for rebuilding a trimmed history.
    std::unique_ptr<TaskEditCommand> Clone(EditHistory &history) const;

  private:
    struct FileSwitch
    {
        FileState before, after;
    };

    void Apply(bool undo);

    EditKind m_kind;
    model::TaskChange m_change;
    std::unique_ptr<const FileSwitch> m_files; // Open only
    EditHistory &m_history;
    bool m_done = true; // the edit is done when the command is pushed
};

} // namespace ui
