// SPDX-License-Identifier: GPL-3.0-or-later
// The edit history of the main window: a bounded QUndoStack of the task's
// edits, the snapshot of the edit under way, and the content of the task's file
// against which the window marks unsaved changes.
#pragma once

#include "model/task_change.h"
#include "ui/main/edit_commands.h"

#include <QObject>
#include <QUndoStack>

#include <cstddef>
#include <functional>
#include <optional>

namespace model {
struct EditState;
class TTask;
struct TaskFileState;
} // namespace model

namespace ui {

class EditHistory : public QObject
{
    Q_OBJECT

  public:
    static constexpr int kMaxSteps = 200;
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // `applied` runs after an undo or redo changed the task and its editing
    // state (and the file state in `files`).
    EditHistory(model::TTask &task, model::EditState &edit, model::TaskFileState &files,
                std::function<void()> applied, QObject *parent = nullptr);

    // --- Steps -------------------------------------------------------------------
    // Starts a step: a snapshot of the task. Finishes a stroke still under way
    // first; nested steps belong to the outermost one.
    void Begin(EditKind kind);
    // Ends the outermost step: pushes its command when the task changed beyond
    // the selection.
    void Finish();
    // Ends the step without a command (the edit did nothing).
    void Cancel();
    // Ends an open step with its command, also when only the file changed.
    void FinishOpen(const FileState &before, const FileState &after);
    bool InStep() const { return m_snapshot.has_value(); }
    bool InStroke() const { return m_snapshot && m_kind == EditKind::Stroke; }

    // --- Undo and redo ---------------------------------------------------------------
    void Undo();
    void Redo();
    bool CanUndo() const { return m_stack.canUndo(); }
    bool CanRedo() const { return m_stack.canRedo(); }
    int Count() const { return m_stack.count(); }
    int Index() const { return m_stack.index(); }
    std::size_t Bytes() const;
    void SetMemoryLimit(std::size_t bytes) { m_maxBytes = bytes; }
    const QUndoStack &Stack() const { return m_stack; }

    // --- The task's file ---------------------------------------------------------------
    // Content of the file: the task without selection as it was saved or read.
    void SetSaved(std::vector<std::uint8_t> content);
    FileState CurrentFile() const;
    void RestoreFile(const FileState &state);
    // True when the task differs from its file's content.
    bool Unsaved() const;

    model::TTask &Task() { return m_task; }
    model::EditState &Edit() { return m_edit; }
    void Applied() const;

  signals:
    // The task changed by a step, an undo or a redo.
    void stepsChanged();

  private:
    void Push(std::unique_ptr<TaskEditCommand> command);
    void Trim();

    model::TTask &m_task;
    model::EditState &m_edit; // edit area and figures-on-field belong to each step
    model::TaskFileState &m_files;
    std::function<void()> m_applied;
    QUndoStack m_stack;
    std::optional<model::TaskSnapshot> m_snapshot;
    EditKind m_kind = EditKind::Stroke;
    int m_depth = 0;
    std::size_t m_maxBytes = kMaxBytes;
    std::shared_ptr<const std::vector<std::uint8_t>> m_saved;
};

// One step for the length of a scope: Begin on construction, Finish at its end.
class EditStep
{
  public:
    EditStep(EditHistory &history, EditKind kind)
        : m_history(history)
    {
        m_history.Begin(kind);
    }
    ~EditStep() { m_history.Finish(); }
    EditStep(const EditStep &) = delete;
    EditStep &operator=(const EditStep &) = delete;

  private:
    EditHistory &m_history;
};

} // namespace ui
