// The binary task file (*.f3d): writer and reader with their checks and
// messages, the byte buffers they use, the standard file name of a task and the
// window title derived from the current file name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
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
};

// What a file's header says beside the records; Read takes these into the
// editing state.
struct TaskFileValues
{
    bool onField = false; // the header's flag, then each record's byte in turn
    bool areaValid = false;
    int areaX = 0, areaY = 0, areaZ = 0; // the edit area, when valid
};

// File-name state
inline std::string ProgramDir;       // folder of the program's files, with a trailing separator
inline std::string AutosaveFileName; // ProgramDir + "Current.f3d"
inline std::string CurrentFileName;  // shown in the title; start of the file dialogs
inline std::string StartFileName;    // file loaded at start-up, empty for none
inline bool TaskUnsaved = false;     // the task differs from CurrentFileName: the title marks it
inline bool TitleNamesFile = false;  // the title shows the file name (last UpdateTitle)

// What the window does after the reader or writer; empty hooks do nothing.
struct TaskFileHooks
{
    std::function<void(const std::string &caption)> setTitle;
    // Show a freshly loaded task: check boxes from rotation and OnField, spin
    // edits, full refresh.
    std::function<void()> showLoadedTask;
};
inline TaskFileHooks TaskFileEvents;

// Growable byte buffer for writing (little-endian values).
class TWr
{
public:
    TWr();
    void Byte(std::uint8_t v);
    void Word(std::uint16_t v);
    void DWord(std::uint32_t v);
    void Bytes(const void *p, std::size_t n);
    bool WriteToFile(const std::string &name) const;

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

// Writes the task with the state's edit area and figures-on-field flag; with
// setName the file becomes CurrentFileName.
bool Write(const TTask &task, const EditState &state, const std::string &name, bool setName);
// Reads a task; the header's figures-on-field flag and valid edit area go into
// the state once the header is accepted. `accepted` turns true once magic and
// version pass; `failure` says why it was not read.
bool Read(TTask &task, EditState &state, const std::string &name, bool setName,
          bool *accepted = nullptr, ReadFailure *failure = nullptr);
// Reads the bytes of a task file into the task with the reader's checks, but
// without a message, the window's hooks or the editing state.
ReadFailure ParseTaskFile(const std::uint8_t *bytes, std::size_t n, TTask &task,
                          TaskFileValues *values = nullptr);

std::string StandardName(const TTask &task);
bool LooksStandard();
bool NeedsStandardName(const TTask &task);
// Sets the title through the hook, with the unsaved mark when TaskUnsaved.
void UpdateTitle(bool withName);
// The program's name, with the file's name in brackets; `marked` puts "*"
// before the file's name.
std::string TitleText(bool withName, bool marked);

// The bytes Write would write for the task; without the selection flags (all
// 0) they compare what a task holds, whatever is selected.
std::vector<std::uint8_t> TaskBytes(const TTask &task, const EditState &state,
                                    bool withSelection = true);

} // namespace model
