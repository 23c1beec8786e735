// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the work of earlier runs when the program writes its autosave at exit.
// The autosave file is replaced only when this run read it at start-up, when it
// holds nothing that is not saved in the file it came from, or when it already
// holds what is written; otherwise it is first moved aside as "Current-1.f3d"
// (older copies move on to -2 … -5, the oldest is dropped). A file this run
// cannot read (damaged, or of a newer format version) is always moved aside.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {

class TAutosaveGuard
{
  public:
    static constexpr int kBackups = 5;

    // What the autosave held at start-up, before anything is read.
    enum class Holds
    {
        Nothing,    // no file
        TakenOver,  // read at start-up: its work goes on in this run
        EmptyTask,  // no figure and no field cell: nothing to lose
        SavedTask,  // the same task as the file it was last saved to
        Unsaved,    // work that is in no other file
        Unreadable, // damaged, too large, newer format version or unreadable
    };

    // Looks at the autosave `name` at start-up. `savedFile` is the file the
    // previous run's task was last opened from or saved to (the settings'
    // current file); the autosave's work is safe when that file holds the same task.
    void Inspect(const std::string &name, const std::string &savedFile);
    // The start-up read the autosave (a file this guard found unreadable stays so).
    void TakenOver();
    Holds AtStart() const { return m_holds; }
    // At start-up: the exit will move the autosave aside (unless it changes meanwhile).
    bool KeepsPrevious() const { return m_holds == Holds::Unsaved || m_holds == Holds::Unreadable; }
    // The k-th backup beside the autosave: "Current-k.f3d" for k from 1.
    std::string BackupName(int k) const;

    // At exit, before the autosave is written with `content` (the task's bytes
    // without the selection, model::TaskBytes): moves the file aside when its
    // work must be kept, also when another program wrote it since start-up.
    // False when it must be kept but could not be moved: then the autosave must
    // not be written.
    bool MakeRoom(const std::vector<std::uint8_t> &content) const;

  private:
    std::string m_name;
    std::optional<std::vector<std::uint8_t>> m_bytes; // the file at start-up, none when absent
    Holds m_holds = Holds::Nothing;
};

// The bytes of a well-formed task file that say what the task is: the header and
// the records, every selection flag cleared, bytes after the last record dropped.
// None when the bytes are not a task this program reads.
std::optional<std::vector<std::uint8_t>>
ComparableTaskBytes(const std::vector<std::uint8_t> &bytes);

} // namespace model
