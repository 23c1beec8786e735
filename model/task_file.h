// SPDX-License-Identifier: GPL-3.0-or-later
// The binary task file (*.f3d): writer and reader with their checks, returning
// the message a failure is said with, the byte buffers they use, the file names
// of the window's task, the standard file name of a task and the window title
// derived from the current file name.
#pragma once

#include "support/replacing_write.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace model {

struct EditState;
class TTask;

inline constexpr std::uint32_t kTaskMagic = 0x530DA680;
inline constexpr std::int32_t kTaskVersion = 1;
inline constexpr int kTaskHeaderSize = 19;
// The largest file the format can hold: the header and 255 records of 32767 cells
// (16 713 229 bytes). The reader refuses anything larger without reading it.
inline constexpr std::uint64_t kMaxTaskFileSize =
    kTaskHeaderSize + std::uint64_t{255} * (8 + 2 * std::uint64_t{32767});

inline constexpr const char *kBadTaskFile = "Ошибка в файле задачи";
inline constexpr const char *kBadTaskHeader = "Неправильный заголовок файла задачи";
inline constexpr const char *kNewerTaskVersion = "Версия файла задачи более новая, чем у программы";
inline constexpr const char *kTitle = "Заполнение 2 или 3-мерного поля фигурками";
inline constexpr const char *kNoMemoryForFile = "Недостаточно памяти, чтобы прочитать файл";

// Why a task file was not read.
enum class ReadFailure
{
    None,
    Missing,      // no name, or no file of that name: no message
    CannotRead,   // the file cannot be opened or read completely
    OutOfMemory,  // no memory for the file's bytes or its records
    BadHeader,    // not a task file, or larger than the format can hold
    NewerVersion, // written by a newer program
    BadFile,      // too short, or the records prove bad
    CannotWrite,  // the writer's failure: the file keeps its old content
};

// What a file's header says beside the records; the window takes these into
// its edit state with the task.
struct TaskFileValues
{
    bool onField = false; // the header's flag, then each record's byte in turn
    bool areaValid = false;
    int areaX = 0, areaY = 0, areaZ = 0; // the edit area, when valid
};

// A task read from a file, with the values of its header.
struct TaskFileData
{
    std::unique_ptr<TTask> task;
    TaskFileValues values;
};

// Why a task file was not read or written, and how the window says it: a box
// with the caption as its message and the text (the file's name) as its body.
struct FileError
{
    ReadFailure kind = ReadFailure::None;
    std::string caption; // the message; empty: nothing to say (Missing)
    std::string text;    // the file's name
    std::string reason;  // the system's text for the failure, when known
};

// The file names of the window's task and what its title shows.
struct TaskFileState
{
    std::string ProgramDir;       // folder of the program's files, with a trailing separator
    std::string AutosaveFileName; // ProgramDir + "Current.f3d"
    std::string CurrentFileName;  // shown in the title; start of the file dialogs
    std::string StartFileName;    // file loaded at start-up, empty for none
    bool TaskUnsaved = false;     // the task differs from CurrentFileName: the title marks it
    bool TitleNamesFile = false;  // the title shows the file name (last UpdateTitle)
};

// Growable byte buffer for writing (little-endian values).
class TWr
{
  public:
    TWr();
    void Byte(std::uint8_t v);
    void Word(std::uint16_t v);
    void DWord(std::uint32_t v);
    void Bytes(const void *p, std::size_t n);
    // WriteWholeFile of the bytes; errorCode receives the errno of a failure.
    bool WriteToFile(const std::string &name, int *errorCode = nullptr,
                     const support::WriteFault &fault = {}) const;

    const std::uint8_t *data() const { return m_buf.get(); }
    std::size_t size() const { return m_used; }
    std::size_t storage() const { return m_capacity; }

  private:
    void Reserve(std::size_t extra);
    std::unique_ptr<std::uint8_t[]> m_buf;
    std::size_t m_used = 0;
    std::size_t m_capacity = 0;
};

// Reader over a whole file. Takes past the end yield zeros and do not advance,
// so even an unchecked take never reads outside the buffer.
class TRe
{
  public:
    // ReadWholeFile without a message; no more than kMaxTaskFileSize bytes. On
    // failure `error` gets the system's error code (ENOMEM: no memory).
    bool Load(const std::string &name, int *error = nullptr);
    void Assign(const std::uint8_t *bytes, std::size_t n); // copy of the bytes

    std::size_t Remaining() const { return m_size - m_pos; }
    std::uint8_t Byte();
    std::uint8_t Bool(); // any non-zero byte reads as 1
    std::uint16_t Word();
    std::uint32_t DWord();
    // Position of the next n bytes, advancing; nullptr without advancing when
    // fewer remain.
    const std::uint8_t *Run(std::size_t n);

  private:
    std::unique_ptr<std::uint8_t[]> m_buf;
    std::size_t m_size = 0;
    std::size_t m_pos = 0;
};

// Writes the task with the state's edit area and figures-on-field flag; false with the error
// (kCannotWriteFile, a warning with the system's reason) when the file was not written, which then
// keeps its old content. `fault` fails chosen steps of the write, for tests.
bool WriteTaskFile(const TTask &task, const EditState &state, const std::string &path,
                   FileError *error, const support::WriteFault &fault = {});
// The header's values that the edit state gives a written task.
TaskFileValues FileValuesOf(const EditState &state);
// Reads a task file. None with the error when it is refused: Missing without a
// message for no name or no file of that name, else the message the window
// shows (an error box, with the system's reason for a file that cannot be read).
// Touches nothing but its result.
std::optional<TaskFileData> ReadTask(const std::string &path, FileError *error);
// Moves what was read into an existing task (its records, their count and the
// rotation) and the header's figures-on-field flag and edit area, when valid,
// into the edit state.
void TakeReadTask(TaskFileData &&read, TTask &task, EditState &edit);
// ReadTask into an existing task, which takes the records, their count and the
// rotation; the header's other values are dropped. A refused file leaves the
// task as it was.
bool ReadTaskInto(TTask &task, const std::string &path, FileError *error = nullptr);
// Reads the bytes of a task file into the task with the reader's checks. The
// task is untouched until magic and version pass; a bad body leaves it reset
// to the empty task.
ReadFailure ParseTaskFile(const std::uint8_t *bytes, std::size_t n, TTask &task,
                          TaskFileValues *values = nullptr);

std::string StandardName(const TTask &task);
// The current file's name starts as a standard name does ("6x10...").
bool LooksStandard(const TaskFileState &files);
// The current file has a standard name that no longer fits the task.
bool NeedsStandardName(const TaskFileState &files, const TTask &task);
// The program's name, with the current file's name in brackets; `marked` puts
// "*" before the file's name. A task whose title names no file shows the mark
// too, as "(*новая задача)", so the title says whenever there is work to lose.
std::string TitleText(const TaskFileState &files, bool withName, bool marked);
// How the window names the task: its file's name when the title names the
// file, else "новая задача".
std::string TaskName(const TaskFileState &files, bool withName);

// The bytes WriteTaskFile would write for the task; without the selection flags (all
// 0) they compare what a task holds, whatever is selected.
std::vector<std::uint8_t> TaskBytes(const TTask &task, const EditState &state,
                                    bool withSelection = true);
// The same with the header's values given (onField and the area) instead of
// those of the edit state.
std::vector<std::uint8_t> TaskBytes(const TTask &task, const TaskFileValues &values,
                                    bool withSelection = true);

} // namespace model
