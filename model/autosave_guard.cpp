// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/autosave_guard.h"

#include "model/task.h"
#include "model/task_file.h"
#include "support/paths.h"
#include "support/whole_file.h"

#include <memory>

namespace model {
namespace {

// The file's bytes: none for no file; an empty optional inside for a file that
// exists but cannot be read whole.
struct FileLook
{
    bool exists = false;
    std::optional<std::vector<std::uint8_t>> bytes;
};

FileLook Look(const std::string &name)
{
    FileLook look;
    // Existence is checked apart from reading, so a file that exists but cannot be read is told
    // apart from no file.
    look.exists = support::FileExists(name);
    if (!look.exists)
        return look;
    std::uint32_t size = 0;
    const auto buffer = support::ReadWholeFile(name, size, kMaxTaskFileSize);
    // When no buffer comes back, bytes stays empty and the file counts as present but unreadable.
    if (buffer)
        look.bytes.emplace(buffer.get(), buffer.get() + size);
    return look;
}

bool HoldsNoWork(const std::vector<std::uint8_t> &bytes)
{
    const auto task = std::make_unique<TTask>();
    // A file the parser rejects does not count as holding no work, so callers treat it as
    // something to keep.
    if (ParseTaskFile(bytes.data(), bytes.size(), *task) != ReadFailure::None)
        return false;
    // Only a task where every record has no cells holds no work.
    for (int i = 0; i < task->count; ++i)
        if (task->records[static_cast<std::size_t>(i)].cellCount > 0)
            return false;
    return true;
}

std::uint32_t Le32(const std::vector<std::uint8_t> &b, std::size_t at)
{
    // Little-endian: the bytes 02 00 00 00 give 2.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
}

} // namespace

std::optional<std::vector<std::uint8_t>> ComparableTaskBytes(const std::vector<std::uint8_t> &bytes)
{
    {
        // The inner scope frees the parsed task before the copy is built. Parsing only confirms
        // that the offsets read below lie inside the bytes.
        const auto task = std::make_unique<TTask>();
        if (ParseTaskFile(bytes.data(), bytes.size(), *task) != ReadFailure::None)
            return std::nullopt;
    }
    // The reader accepted it: the header and every record are complete.
    const auto n = static_cast<int>(Le32(bytes, 15));
    std::size_t at = kTaskHeaderSize;
    std::vector<std::uint8_t> comparable(bytes.begin(), bytes.begin() + kTaskHeaderSize);
    for (int i = 0; i < n; ++i) {
        // The record's cell count is little-endian at bytes 6 and 7. Its length is 8 + 2 × cells,
        // so 5 cells span 18 bytes.
        const auto cells = static_cast<std::size_t>(bytes[at + 6] | bytes[at + 7] << 8);
        const std::size_t end = at + 8 + 2 * cells;
        // The record's first byte is written as 0, and the rest is copied unchanged. Bytes after
        // the last record are never reached.
        comparable.push_back(0);
        comparable.insert(comparable.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                          bytes.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
    }
    return comparable;
}

void TAutosaveGuard::Inspect(const std::string &name, const std::string &savedFile)
{
    m_name = name;
    // Clearing first keeps no bytes from an earlier inspection when the file is now absent or
    // unreadable.
    m_bytes.reset();
    const FileLook look = Look(name);
    if (!look.exists) {
        m_holds = Holds::Nothing;
        return;
    }
    if (!look.bytes) {
        m_holds = Holds::Unreadable;
        return;
    }
    // The start-up bytes are kept so MakeRoom can tell whether the file changed before exit.
    m_bytes = look.bytes;
    const auto comparable = ComparableTaskBytes(*look.bytes);
    if (!comparable) {
        m_holds = Holds::Unreadable;
    } else if (HoldsNoWork(*look.bytes)) {
        m_holds = Holds::EmptyTask;
    } else {
        m_holds = Holds::Unsaved;
        // The autosave itself cannot serve as the saved copy of its own work.
        if (!support::SameFile(savedFile, name)) {
            const FileLook saved = Look(savedFile);
            // Both sides are compared in their comparable form, so a difference only in selection
            // flags still counts as the same task.
            if (saved.bytes && ComparableTaskBytes(*saved.bytes) == comparable)
                m_holds = Holds::SavedTask;
        }
    }
}

void TAutosaveGuard::TakenOver()
{
    // Unreadable stays, so the exit still moves the file aside. Nothing stays, as there is no file
    // to take over.
    if (m_holds != Holds::Nothing && m_holds != Holds::Unreadable)
        m_holds = Holds::TakenOver;
}

std::string TAutosaveGuard::BackupName(int k) const
{
    return support::DirPart(m_name, true) + support::NamePart(m_name) + "-" + std::to_string(k) +
           ".f3d";
}

bool TAutosaveGuard::MakeRoom(const std::vector<std::uint8_t> &content) const
{
    // Without a name there is no file whose work could be lost.
    if (m_name.empty())
        return true;
    const FileLook now = Look(m_name);
    if (!now.exists)
        return true;
    if (now.bytes) {
        // If the file is unchanged since start-up and was not marked to keep, it may be replaced.
        const bool unchanged = m_bytes && *m_bytes == *now.bytes;
        if (unchanged && !KeepsPrevious())
            return true;
        // A file with no work, or one already holding the task about to be written, is replaced
        // even if it changed. An unreadable file skips both checks and is moved aside.
        if (HoldsNoWork(*now.bytes) || ComparableTaskBytes(*now.bytes) == content)
            return true;
    }
    // Older copies move on first; the oldest is replaced by the one before it.
    for (int k = kBackups - 1; k >= 1; --k) {
        if (support::FileExists(BackupName(k)) &&
            !support::RenameFile(BackupName(k), BackupName(k + 1)))
            return false;
    }
    // If this rename fails, the result is false and the autosave must not be written.
    return support::RenameFile(m_name, BackupName(1));
}

} // namespace model
