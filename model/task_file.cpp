// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/task_file.h"

#include "model/colors.h"
#include "model/edit_state.h"
#include "model/task.h"
#include "support/paths.h"
#include "support/replacing_write.h"
#include "support/system_error_text.h"
#include "support/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace model {

// Reads and writes the task file and builds standard file names and the window title. TWr collects
// a little-endian byte image in a growing buffer and writes it in one call; TRe holds a whole file
// in memory and hands out values from a cursor. WriteTask lays out the header (magic, version,
// flags, three area bytes, record count), then each record's selection byte, on-field byte,
// colour, cell count and cell codes. ReadBody reverses that layout, checks counts and cell codes,
// and resets the task when the body is bad. ReadTask reads into a fresh TTask, which TakeRecords
// swaps into the live one. The assertion sizes the largest file as the header plus 255 records,
// each with 8 header bytes and at most INT16_MAX two-byte cells.
static_assert(kMaxTaskFileSize == kTaskHeaderSize + std::uint64_t{TTask::kMaxRecords} *
                                                        (8 + 2 * std::uint64_t{INT16_MAX}));

// --- TWr -------------------------------------------------------------------

TWr::TWr()
    : m_buf(new std::uint8_t[1024])
    , m_capacity(1024)
{}

void TWr::Reserve(std::size_t extra)
{
    const std::size_t need = m_used + extra;
    if (need <= m_capacity)
        return;
    // At least doubles the buffer; with capacity 1024, 1000 used and 100 more needed, it grows to
    // 2048.
    const std::size_t grown = std::max(2 * m_capacity, need);
    std::unique_ptr<std::uint8_t[]> bigger(new std::uint8_t[grown]);
    std::memcpy(bigger.get(), m_buf.get(), m_used);
    m_buf = std::move(bigger);
    m_capacity = grown;
}

void TWr::Byte(std::uint8_t v)
{
    Bytes(&v, 1);
}

void TWr::Word(std::uint16_t v)
{
    // Low byte first: 0x1234 is written as 0x34, 0x12.
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    Bytes(b, 2);
}

void TWr::DWord(std::uint32_t v)
{
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 24)};
    Bytes(b, 4);
}

void TWr::Bytes(const void *p, std::size_t n)
{
    Reserve(n);
    std::memcpy(m_buf.get() + m_used, p, n);
    m_used += n;
}

bool TWr::WriteToFile(const std::string &name, int *errorCode,
                      const support::WriteFault &fault) const
{
    return support::WriteWholeFile(name, m_buf.get(), static_cast<std::uint32_t>(m_used), errorCode,
                                   fault);
}

// --- TRe -------------------------------------------------------------------

bool TRe::Load(const std::string &name, int *error)
{
    std::uint32_t size = 0;
    m_buf = support::ReadWholeFile(name, size, kMaxTaskFileSize, error);
    m_size = m_buf ? size : 0;
    m_pos = 0;
    return m_buf != nullptr;
}

void TRe::Assign(const std::uint8_t *bytes, std::size_t n)
{
    // One byte more than n, so a zero-length input still gets a buffer.
    m_buf.reset(new std::uint8_t[n + 1]);
    if (n > 0)
        std::memcpy(m_buf.get(), bytes, n);
    m_size = n;
    m_pos = 0;
}

std::uint8_t TRe::Byte()
{
    // Past the end this returns 0 without moving the cursor, as do Word and DWord.
    const std::uint8_t *p = Run(1);
    return p ? p[0] : 0;
}

std::uint8_t TRe::Bool()
{
    // Any nonzero byte reads as 1.
    return Byte() != 0 ? 1 : 0;
}

std::uint16_t TRe::Word()
{
    const std::uint8_t *p = Run(2);
    return p ? static_cast<std::uint16_t>(p[0] | p[1] << 8) : 0;
}

std::uint32_t TRe::DWord()
{
    const std::uint8_t *p = Run(4);
    return p ? static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                   static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24
             : 0;
}

const std::uint8_t *TRe::Run(std::size_t n)
{
    // Either n whole bytes are handed out, or nullptr with the cursor unchanged.
    if (Remaining() < n)
        return nullptr;
    const std::uint8_t *p = m_buf.get() + m_pos;
    m_pos += n;
    return p;
}

// --- Writing and reading -----------------------------------------------------

namespace {

void WriteTask(TWr &w, const TTask &task, const TaskFileValues &values, bool withSelection)
{
    const bool onField = values.onField;
    w.DWord(kTaskMagic);
    w.DWord(static_cast<std::uint32_t>(kTaskVersion));
    // Bit 4 holds on-field and bits 2..3 the rotation: on field with rotation 2 gives 16 + 8 = 24.
    w.DWord((onField ? 16u : 0u) + 4u * static_cast<std::uint32_t>(task.rotation & 3));
    w.Byte(static_cast<std::uint8_t>(values.areaX));
    w.Byte(static_cast<std::uint8_t>(values.areaY));
    w.Byte(static_cast<std::uint8_t>(values.areaZ));
    w.DWord(static_cast<std::uint32_t>(task.count));
    for (int i = 0; i < task.count; ++i) {
        const TFigure &r = task.records[i];
        // The selection is written only when asked for; otherwise every flag is 0.
        w.Byte(withSelection && r.selected ? 1 : 0);
        w.Byte(onField ? 1 : 0);
        w.DWord(r.color);
        // The cell count and each code are written as 16-bit words, read back as signed counts.
        w.Word(static_cast<std::uint16_t>(r.cellCount));
        for (int k = 0; k < r.cellCount; ++k)
            w.Word(static_cast<std::uint16_t>(r.cells[k]));
    }
}

} // namespace

std::vector<std::uint8_t> TaskBytes(const TTask &task, const EditState &state, bool withSelection)
{
    return TaskBytes(task, FileValuesOf(state), withSelection);
}

std::vector<std::uint8_t> TaskBytes(const TTask &task, const TaskFileValues &values,
                                    bool withSelection)
{
    TWr w;
    WriteTask(w, task, values, withSelection);
    return {w.data(), w.data() + w.size()};
}

TaskFileValues FileValuesOf(const EditState &state)
{
    // The area taken from the state is marked valid.
    return {state.OnField, true, state.AreaX, state.AreaY, state.AreaZ};
}

bool WriteTaskFile(const TTask &task, const EditState &state, const std::string &path,
                   FileError *error, const support::WriteFault &fault)
{
    TWr w;
    WriteTask(w, task, FileValuesOf(state), true);
    int code = 0;
    if (w.WriteToFile(path, &code, fault))
        return true;
    if (error)
        *error = {ReadFailure::CannotWrite, support::kCannotWriteFile, path,
                  support::SystemErrorText(code)};
    return false;
}

namespace {

bool ValidArea(int v)
{
    return v >= 1 && v <= kMaxArea;
}

// Reads the records into the task; false when the body proves bad.
bool ReadRecords(TRe &re, TTask &task, int n, bool &onField)
{
    task.FreeAll();
    task.count = n;
    std::vector<CellCode> codes;
    for (int i = 0; i < n; ++i) {
        TFigure &r = task.records[i];
        r.Init(i, false);
        // Each record needs 8 bytes before its cells: selection, on-field, colour (4) and cell
        // count (2).
        if (re.Remaining() < 8)
            return false;
        r.selected = re.Bool();
        // Each record's byte overwrites onField, so the last record's byte is the one kept.
        onField = re.Bool() != 0;
        r.color = re.DWord();
        const auto c = static_cast<std::int16_t>(re.Word());
        // The count is read as signed; a value with the high bit set is rejected, which bounds
        // each record at 32767 cells.
        if (c < 0)
            return false;
        const std::uint8_t *p = re.Run(2 * static_cast<std::size_t>(c));
        if (!p)
            return false;
        codes.resize(static_cast<std::size_t>(c));
        for (int k = 0; k < c; ++k) {
            const int code = p[2 * k] | p[2 * k + 1] << 8;
            // A cell code that fails IsValidCellCode makes the whole body bad.
            if (!IsValidCellCode(code))
                return false;
            codes[static_cast<std::size_t>(k)] = static_cast<CellCode>(code);
        }
        // Every record keeps its cells ascending and distinct, as the solver and
        // the list drawing expect; files this program writes are unchanged by it.
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        r.SetCells(codes.data(), static_cast<int>(codes.size()));
    }
    return true;
}

} // namespace

namespace {

// Reads the header and the records. The task is untouched until magic and
// version pass; a bad body leaves it reset to the empty task.
ReadFailure ReadBody(TRe &re, TTask &task, TaskFileValues &values)
{
    // A buffer too short for the header is a bad file, and nothing is read from it.
    if (re.Remaining() < 23)
        return ReadFailure::BadFile;
    if (re.DWord() != kTaskMagic)
        return ReadFailure::BadHeader;
    if (static_cast<std::int32_t>(re.DWord()) > kTaskVersion)
        return ReadFailure::NewerVersion;

    const std::uint32_t flags = re.DWord();
    // Reverses WriteTask's flags: 24 gives on-field (24 & 0x10) and rotation (24 >> 2) & 3 = 2.
    values.onField = (flags & 0x10) != 0;
    task.rotation = static_cast<int>((flags >> 2) & 3);
    // Area bytes are read as signed, so 200 becomes -56 and fails ValidArea.
    const int ax = static_cast<std::int8_t>(re.Byte());
    const int ay = static_cast<std::int8_t>(re.Byte());
    const int az = static_cast<std::int8_t>(re.Byte());
    const auto n = static_cast<std::int32_t>(re.DWord());

    values.areaValid = ValidArea(ax) && ValidArea(ay) && ValidArea(az);
    if (values.areaValid) {
        values.areaX = ax;
        values.areaY = ay;
        values.areaZ = az;
    }
    bool good = values.areaValid && n >= 1 && n <= TTask::kMaxRecords;
    ReadFailure failure = ReadFailure::BadFile;
    try {
        // Records are read only when the area and count passed; running out of memory is reported
        // apart from a bad body.
        good = good && ReadRecords(re, task, n, values.onField);
    } catch (const std::bad_alloc &) {
        good = false;
        failure = ReadFailure::OutOfMemory;
    }
    if (!good) {
        task.FreeAll();
        task.Reset();
        return failure;
    }

    bool anyColor = false;
    for (int i = 0; i < task.count; ++i)
        anyColor = anyColor || task.records[i].color != 0;
    // When no record carries a colour, the field gets FieldColor and the figures get standard
    // colours.
    if (!anyColor) {
        task.records[0].color = FieldColor;
        AssignStandardColors(task);
    }
    task.UpdateSelection();
    return ReadFailure::None;
}

const char *FailureMessage(ReadFailure failure)
{
    switch (failure) {
    case ReadFailure::None:
    // None and Missing have no message to show.
    case ReadFailure::Missing:
        return nullptr;
    case ReadFailure::CannotRead:
        return support::kCannotReadFile;
    case ReadFailure::OutOfMemory:
        return kNoMemoryForFile;
    case ReadFailure::BadHeader:
        return kBadTaskHeader;
    case ReadFailure::NewerVersion:
        return kNewerTaskVersion;
    case ReadFailure::BadFile:
        return kBadTaskFile;
    case ReadFailure::CannotWrite:
        return support::kCannotWriteFile;
    }
    return nullptr;
}

ReadFailure LoadAndRead(TTask &task, const std::string &name, TaskFileValues &values, int &error)
{
    if (name.empty() || !support::FileExists(name))
        return ReadFailure::Missing;
    const auto fileSize = support::RegularFileSize(name);
    // An oversized file is refused before any of it is read.
    if (fileSize && *fileSize > kMaxTaskFileSize)
        return ReadFailure::BadHeader;
    TRe re;
    if (!re.Load(name, &error))
        return error == ENOMEM ? ReadFailure::OutOfMemory : ReadFailure::CannotRead;
    return ReadBody(re, task, values);
}

} // namespace

ReadFailure ParseTaskFile(const std::uint8_t *bytes, std::size_t n, TTask &task,
                          TaskFileValues *values)
{
    TaskFileValues taken;
    TRe re;
    try {
        // The bytes are copied into the reader, so the caller's buffer need not outlive the parse.
        re.Assign(bytes, n);
    } catch (const std::bad_alloc &) {
        return ReadFailure::OutOfMemory;
    }
    const ReadFailure failure = ReadBody(re, task, taken);
    // The values are handed out even on failure, as far as ReadBody filled them.
    if (values)
        *values = taken;
    return failure;
}

std::optional<TaskFileData> ReadTask(const std::string &path, FileError *error)
{
    TaskFileData data;
    // Starts as OutOfMemory, so a bad_alloc that escapes LoadAndRead is reported as such.
    ReadFailure result = ReadFailure::OutOfMemory;
    int code = 0;
    try {
        data.task = std::make_unique<TTask>();
        result = LoadAndRead(*data.task, path, data.values, code);
    } catch (const std::bad_alloc &) {
        // Names and paths need memory too.
    }
    if (result == ReadFailure::None)
        return data;
    if (error) {
        // A file the system refuses is named with the system's reason.
        const char *message = FailureMessage(result);
        *error = {result, message ? message : "", path,
                  result == ReadFailure::CannotRead ? support::SystemErrorText(code)
                                                    : std::string()};
    }
    return std::nullopt;
}

namespace {

void TakeRecords(TTask &from, TTask &task)
{
    // Swapping leaves the previous records and count in `from`, which frees them when destroyed.
    std::swap(task.records, from.records);
    std::swap(task.count, from.count);
    task.rotation = from.rotation;
    // single and the selection summary must be rebuilt for the swapped-in records.
    task.UpdateSelection();
}

} // namespace

void TakeReadTask(TaskFileData &&read, TTask &task, EditState &edit)
{
    TakeRecords(*read.task, task);
    edit.OnField = read.values.onField;
    // An invalid area in the file leaves the edit area as it was.
    if (read.values.areaValid) {
        edit.AreaX = read.values.areaX;
        edit.AreaY = read.values.areaY;
        edit.AreaZ = read.values.areaZ;
    }
}

bool ReadTaskInto(TTask &task, const std::string &path, FileError *error)
{
    std::optional<TaskFileData> read = ReadTask(path, error);
    if (!read)
        return false;
    // Only records, count and rotation are taken; the edit state keeps its area and on-field
    // value.
    TakeRecords(*read->task, task);
    return true;
}

// --- Standard names and the title ---------------------------------------------

namespace {

// Minimal scanf: `pattern` holds literal characters and 'd' for a decimal
// integer (leading blanks and a sign allowed). Returns how many integers were
// read before the first mismatch; values beyond int clamp instead of overflowing.
int ScanInts(const std::string &text, const char *pattern, int *out)
{
    std::size_t pos = 0;
    int got = 0;
    for (const char *p = pattern; *p; ++p) {
        if (*p != 'd') {
            if (pos >= text.size() || text[pos] != *p)
                return got;
            ++pos;
            continue;
        }
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        bool negative = false;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            negative = text[pos++] == '-';
        if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
            return got;
        long long v = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits past INT_MAX clamp there, and a minus sign then gives -INT_MAX.
            v = std::min<long long>(v * 10 + (text[pos] - '0'), INT_MAX);
            ++pos;
        }
        // Example: "3x4x2_10-5" against "dxdxd_d-d" reads all 5; "10x12 foo" against "dxd" reads
        // 2.
        out[got++] = static_cast<int>(negative ? -v : v);
    }
    return got;
}

} // namespace

std::string StandardName(const TTask &task)
{
    const TFigure &f = task.field();
    char buf[96];
    // A flat field drops the z size: a 4x5x1 field with 20 cells and 6 records gives "4x5_20-5".
    if (f.sizeZ > 1)
        std::snprintf(buf, sizeof buf, "%dx%dx%d_%d-%d", f.sizeX, f.sizeY, f.sizeZ, f.cellCount,
                      task.count - 1);
    else
        std::snprintf(buf, sizeof buf, "%dx%d_%d-%d", f.sizeX, f.sizeY, f.cellCount,
                      task.count - 1);
    return buf;
}

bool LooksStandard(const TaskFileState &files)
{
    int v[2];
    // Standard-looking means the name part starts with two integers joined by 'x'.
    return ScanInts(support::NamePart(files.CurrentFileName), "dxd", v) == 2;
}

bool NeedsStandardName(const TaskFileState &files, const TTask &task)
{
    const std::string name = support::NamePart(files.CurrentFileName);
    int v[5] = {0, 0, 0, 0, 0};
    int k = ScanInts(name, "dxdxd_d-d", v);
    if (k < 3) {
        int w[4] = {0, 0, 0, 0};
        // A flat name is retried with z taken as 1; "4x5_20-5" stops the 3D scan at '_' with k = 2
        // and becomes {4,5,1,20,5} with k = 5.
        const int got = ScanInts(name, "dxd_d-d", w);
        if (got >= 2) {
            v[0] = w[0];
            v[1] = w[1];
            v[2] = 1;
            v[3] = w[2];
            v[4] = w[3];
            // got + 1 counts the implied z, so a bare "4x5" gives k = 3 and compares only the
            // sizes.
            k = got + 1;
        }
    }
    // A name without three sizes is not standard, so it never asks for renaming.
    if (k < 3)
        return false;
    const TFigure &f = task.field();
    if (v[0] != f.sizeX || v[1] != f.sizeY || v[2] != f.sizeZ)
        return true;
    if (k >= 4 && v[3] != f.cellCount)
        return true;
    if (k >= 5 && v[4] != task.count - 1)
        return true;
    return false;
}

std::string TaskName(const TaskFileState &files, bool withName)
{
    // Without a name a fixed caption is used in place of the file name.
    return withName ? support::NamePart(files.CurrentFileName) : "новая задача";
}

std::string TitleText(const TaskFileState &files, bool withName, bool marked)
{
    std::string caption = kTitle;
    // A marked task shows "*" before the name in the parentheses, even when no name is shown.
    if (withName || marked)
        caption += std::string(" (") + (marked ? "*" : "") + TaskName(files, withName) + ")";
    return caption;
}

} // namespace model
