// SPDX-License-Identifier: GPL-3.0-or-later
#include "search_files/search_file.h"

#include "support/replacing_write.h"
#include "support/whole_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace searchfiles {

namespace {

// The 8 bytes every file starts with; Decode answers Foreign when they differ, before it reads the
// version.
constexpr char kMagic[8] = {'P', '3', 'D', 'S', 'T', 'A', 'T', 'E'};
// Encode appends the checksum as one U64 after everything else, and Decode splits exactly these
// last 8 bytes off as the stored value.
constexpr std::size_t kChecksumBytes = 8;
// Bounds of the values a file may hold; beyond them it is damaged.
constexpr int kMaxCells = 30 * 30 * 30;
// Solution bytes hold 2..figures + 1, so with at most 254 figures the largest accepted cell value
// is 255, which still fits in a byte.
constexpr int kMaxFigures = 254;
constexpr int kMaxLimit = 100000000;

// Alternating xor-shifts and multiplies, so that every input bit can change every output bit;
// HashBytes applies it to the seed, to each word and to the final value.
std::uint64_t Mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

// A running hash of 8-byte words (the last one padded), with the length.
std::uint64_t HashBytes(std::string_view bytes, std::uint64_t seed)
{
    // The length goes into the start value because the zero-padded last word cannot tell "ab" from
    // "ab\0"; their differing sizes still give different hashes.
    std::uint64_t h = Mix(seed ^ bytes.size());
    std::size_t i = 0;
    // Whole 8-byte words are copied with memcpy, so no alignment is needed, and are read in host
    // byte order; the rotate after each multiply makes the order of the words matter.
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ Mix(w + seed)) * 0x9E3779B97F4A7C15ULL;
        h = (h << 29) | (h >> 35);
    }
    // The 0..7 bytes left over go into a zero-padded word. When the size is a multiple of 8
    // nothing is copied and w stays 0, so a final word is mixed in every time, salted with seed +
    // 1 instead of seed.
    std::uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, bytes.size() - i);
    h = (h ^ Mix(w + seed + 1)) * 0x9E3779B97F4A7C15ULL;
    return Mix(h);
}

// Builds a file in memory, one field after another, little-endian whatever the host's byte order;
// Encode writes every field through it and then hashes Bytes().
class TWriter
{
  public:
    // Keeps only the low 8 bits, so U32 and U64 can pass shifted values and emit the least
    // significant byte first.
    void U8(std::uint32_t v) { m_bytes.push_back(static_cast<char>(v & 0xFF)); }
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            U8(v >> (8 * i));
    }
    void U64(std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            U8(static_cast<std::uint32_t>(v >> (8 * i)));
    }
    // Stores the double's raw bits, so the value, including the sign of zero, reads back exactly.
    void F64(double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U64(bits);
    }
    // A U32 length and then each branch as a U32; a negative branch becomes a large unsigned
    // value, which TReader::Position rejects after casting it back.
    void Position(const solver::TPosition &p)
    {
        U32(static_cast<std::uint32_t>(p.size()));
        for (std::int32_t b : p)
            U32(static_cast<std::uint32_t>(b));
    }
    // A part with both positions empty still takes 4 + 4 + 8 + 8 = 24 bytes; Decode relies on that
    // minimum to bound the part count.
    void Part(const solver::TSearchState::TPart &part)
    {
        Position(part.start);
        Position(part.end);
        F64(part.startFraction);
        F64(part.endFraction);
    }
    void Raw(const void *bytes, std::size_t n)
    {
        m_bytes.append(static_cast<const char *>(bytes), n);
    }
    // Non-const so that Encode can move the finished string out without copying it.
    std::string &Bytes() { return m_bytes; }

  private:
    std::string m_bytes;
};

// Reads the same little-endian fields from a view without copying. The first short read or
// out-of-range value clears m_ok, after which every read returns 0. Callers can therefore check
// Ok() once after a group of reads.
class TReader
{
  public:
    explicit TReader(std::string_view bytes)
        : m_bytes(bytes)
    {}
    bool Ok() const { return m_ok; }
    // Bytes not yet consumed; Decode compares counts against it before it resizes anything.
    std::size_t Left() const { return m_bytes.size() - m_at; }
    std::uint32_t U8()
    {
        if (!Need(1))
            return 0;
        return static_cast<unsigned char>(m_bytes[m_at++]);
    }
    // Assembled from four U8 reads; if the bytes run out partway, the value is partial and Ok()
    // turns false.
    std::uint32_t U32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= U8() << (8 * i);
        return v;
    }
    std::uint64_t U64()
    {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<std::uint64_t>(U8()) << (8 * i);
        return v;
    }
    double F64()
    {
        const std::uint64_t bits = U64();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A fraction of the search: a number in [0, 1].
    double Fraction()
    {
        // The test is written negated so that NaN fails too, because every comparison with NaN is
        // false.
        const double v = F64();
        if (!(v >= 0.0 && v <= 1.0))
            m_ok = false;
        return v;
    }
    // The length is checked against maxLength, and Need(4 * n) checks that the bytes are there,
    // before resize. A damaged length such as 4e9 with 100 bytes left therefore fails without
    // allocating.
    void Position(solver::TPosition &p, int maxLength)
    {
        const std::uint32_t n = U32();
        if (n > static_cast<std::uint32_t>(maxLength))
            m_ok = false;
        if (!Need(4 * std::size_t(n)))
            return;
        p.resize(n);
        for (std::int32_t &b : p) {
            b = static_cast<std::int32_t>(U32());
            // Branches travel as unsigned values but must be non-negative once cast back.
            if (b < 0)
                m_ok = false;
        }
    }
    // Requires startFraction <= endFraction, and that a non-empty end compares greater than start
    // under TPosition's <. An empty end is accepted with any start.
    void Part(solver::TSearchState::TPart &part, int maxLength)
    {
        Position(part.start, maxLength);
        Position(part.end, maxLength);
        part.startFraction = Fraction();
        part.endFraction = Fraction();
        if (part.startFraction > part.endFraction ||
            (!part.end.empty() && !(part.start < part.end)))
            m_ok = false;
    }
    // Returns a pointer into the viewed bytes, valid only as long as they are. On a short read it
    // returns nullptr and fails the reader.
    const char *Take(std::size_t n)
    {
        if (!Need(n))
            return nullptr;
        const char *p = m_bytes.data() + m_at;
        m_at += n;
        return p;
    }
    void Fail() { m_ok = false; }

  private:
    // Once the reader has failed it stays failed, and no read ever moves past the end.
    bool Need(std::size_t n)
    {
        if (!m_ok || Left() < n) {
            m_ok = false;
            return false;
        }
        return true;
    }
    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

// Accepts raw values from 0 up to BadTask's value.
bool ValidEnd(std::uint32_t end)
{
    return end <= static_cast<std::uint32_t>(solver::SolveEnd::BadTask);
}

} // namespace

// Two seeds give two separately seeded 64-bit hashes of the same bytes. TBinding stores both,
// tying a file to its task's exact bytes.
void TaskHash(std::string_view taskBytes, std::uint64_t hash[2])
{
    hash[0] = HashBytes(taskBytes, 0x243F6A8885A308D3ULL);
    hash[1] = HashBytes(taskBytes, 0x13198A2E03707344ULL);
}

// Its seed differs from both TaskHash seeds, so the file checksum is another function of the
// bytes.
std::uint64_t Checksum(std::string_view bytes)
{
    return HashBytes(bytes, 0x452821E638D01377ULL);
}

// The field order here must stay in step with Decode, which reads the same fields in the same
// order and checks each one.
std::string Encode(const TSearchFile &file)
{
    TWriter w;
    w.Raw(kMagic, sizeof kMagic);
    w.U32(kVersion);
    w.U8(static_cast<std::uint32_t>(file.kind));
    const TBinding &b = file.binding;
    w.U64(b.taskHash[0]);
    w.U64(b.taskHash[1]);
    w.U8(static_cast<std::uint32_t>(b.mode));
    // Written as 0 or 1; Decode rejects any other value.
    w.U8(b.count ? 1 : 0);
    w.U32(static_cast<std::uint32_t>(b.limit));
    w.U32(static_cast<std::uint32_t>(b.cells));
    w.U32(static_cast<std::uint32_t>(b.figures));
    w.U32(file.job);
    w.U32(file.jobs);
    w.Part(file.jobPart);
    w.U8(file.ended ? 1 : 0);
    w.U8(static_cast<std::uint32_t>(file.end));
    w.F64(file.seconds);
    const solver::TSearchState &s = file.state;
    w.U64(s.nodes);
    w.U64(s.typeDeadEnds);
    w.U64(s.cellDeadEnds);
    w.U64(s.counted);
    w.F64(s.fraction);
    // A U32 count goes before each list, so the reader can bound it against the bytes left before
    // it allocates.
    w.U32(static_cast<std::uint32_t>(s.parts.size()));
    for (const solver::TSearchState::TPart &part : s.parts)
        w.Part(part);
    w.U32(static_cast<std::uint32_t>(file.solutions.size()));
    // Solutions have no length of their own: Decode takes binding.cells bytes for each one, so
    // every solution must be exactly that long.
    for (const std::vector<std::uint8_t> &solution : file.solutions)
        w.Raw(solution.data(), solution.size());
    // The checksum covers everything written so far, magic and version included.
    const std::uint64_t sum = Checksum(w.Bytes());
    w.U64(sum);
    return std::move(w.Bytes());
}

// Works in stages: magic, version, the checksum over the whole body, then every field's range.
// Bytes that fail the checksum are never parsed.
ReadError Decode(std::string_view bytes, TSearchFile &file)
{
    // Anything shorter than the magic plus a version, or starting with other bytes, counts as
    // Foreign.
    if (bytes.size() < sizeof kMagic + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return ReadError::Foreign;
    // The version is read before the checksum is checked, so a newer file with another layout gets
    // Newer rather than Damaged.
    TReader head(bytes.substr(sizeof kMagic));
    const std::uint32_t version = head.U32();
    if (version > kVersion)
        return ReadError::Newer;
    // Version 0 is never written. The smallest usable file is magic, version and checksum: 8 + 4 +
    // 8 = 20 bytes.
    if (version == 0 || bytes.size() < sizeof kMagic + 4 + kChecksumBytes)
        return ReadError::Damaged;
    // body is everything except the last 8 bytes; tail reads those 8 bytes as the stored checksum.
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    TReader tail(bytes.substr(body.size()));
    if (tail.U64() != Checksum(body))
        return ReadError::Damaged;

    try {
        // Starts after magic and version but ends before the checksum, so Left() counts only field
        // bytes.
        TReader r(body.substr(sizeof kMagic + 4));
        // Resets the file, so that a successful read leaves nothing from the file's earlier
        // contents.
        file = TSearchFile();
        const std::uint32_t kind = r.U8();
        // Only 1..3, the values FileKind defines.
        if (kind < 1 || kind > 3)
            return ReadError::Damaged;
        file.kind = static_cast<FileKind>(kind);
        TBinding &b = file.binding;
        b.taskHash[0] = r.U64();
        b.taskHash[1] = r.U64();
        const std::uint32_t mode = r.U8();
        const std::uint32_t count = r.U8();
        const std::uint32_t limit = r.U32();
        const std::uint32_t cells = r.U32();
        const std::uint32_t figures = r.U32();
        // A failed reader already means Damaged. A search that keeps solutions must keep at least
        // one (count 0 with limit 0 is refused).
        if (!r.Ok() || mode > 2 || count > 1 || limit > kMaxLimit || (count == 0 && limit == 0) ||
            cells < 1 || cells > kMaxCells || figures < 1 || figures > kMaxFigures)
            return ReadError::Damaged;
        b.mode = static_cast<int>(mode);
        b.count = count == 1;
        b.limit = static_cast<int>(limit);
        b.cells = static_cast<int>(cells);
        b.figures = static_cast<int>(figures);
        // For example, 12 figures allow positions of up to 13 branches.
        const int depth = b.figures + 1; // a position has a branch per level at most
        file.job = r.U32();
        file.jobs = r.U32();
        r.Part(file.jobPart, depth);
        const std::uint32_t ended = r.U8();
        const std::uint32_t end = r.U8();
        file.seconds = r.F64();
        if (!r.Ok() || ended > 1 || !ValidEnd(end) ||
            !(file.seconds >= 0.0 && file.seconds < 1e12) ||
            (file.kind != FileKind::Checkpoint && file.job >= file.jobs))
            return ReadError::Damaged;
        file.ended = ended == 1;
        file.end = static_cast<solver::SolveEnd>(end);
        solver::TSearchState &s = file.state;
        s.nodes = r.U64();
        s.typeDeadEnds = r.U64();
        s.cellDeadEnds = r.U64();
        s.counted = r.U64();
        s.fraction = r.Fraction();
        const std::uint32_t parts = r.U32();
        // Each part takes at least 24 bytes.
        if (!r.Ok() || parts > r.Left() / 24)
            return ReadError::Damaged;
        // May throw bad_alloc, which the handler below turns into OutOfMemory.
        s.parts.resize(parts);
        // Stops at the first failure, so later parts are not read from a failed reader.
        for (std::uint32_t i = 0; i < parts && r.Ok(); ++i) {
            r.Part(s.parts[i], depth);
            // In order, apart: each part ends where or before the next starts.
            if (i > 0) {
                const solver::TPosition &before = s.parts[i - 1].end;
                // Every part after the first needs a non-empty end on its predecessor, and its
                // start must not compare below that end. So only the last part may have an empty
                // end.
                if (before.empty() || s.parts[i].start < before)
                    r.Fail();
            }
        }
        const std::uint32_t solutions = r.U32();
        // The remaining bytes must be exactly solutions × cells; for example, cells 60 and 180
        // bytes left demand 3 solutions. Counting files hold none, and no file holds more than
        // limit. cells >= 1 was checked, so the division is defined.
        if (!r.Ok() || solutions > r.Left() / cells || solutions != r.Left() / cells ||
            r.Left() % cells != 0 || (b.count && solutions > 0) || solutions > limit)
            return ReadError::Damaged;
        file.solutions.resize(solutions);
        for (std::vector<std::uint8_t> &solution : file.solutions) {
            // Cannot return nullptr here, because Left() was just shown to equal solutions ×
            // cells.
            const char *p = r.Take(cells);
            solution.assign(p, p + cells);
            // Each byte is a figure's record plus 1, so 0 and 1 are refused, as is anything above
            // figures + 1.
            for (std::uint8_t v : solution)
                if (v < 2 || v > figures + 1)
                    return ReadError::Damaged;
        }
        return r.Ok() ? ReadError::None : ReadError::Damaged;
    } catch (const std::bad_alloc &) {
        file = TSearchFile();
        return ReadError::OutOfMemory;
    }
}

// Encode can throw bad_alloc; it is reported as ENOMEM instead.
bool WriteSearchFile(const std::string &name, const TSearchFile &file, int *systemError,
                     const support::WriteFault &fault)
{
    std::string bytes;
    try {
        bytes = Encode(file);
    } catch (const std::bad_alloc &) {
        if (systemError)
            *systemError = ENOMEM;
        return false;
    }
    // Files over half the uint32 range are refused with EFBIG; this keeps the length inside the
    // uint32 that WriteWholeFile takes.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() / 2) {
        if (systemError)
            *systemError = EFBIG;
        return false;
    }
    return support::WriteWholeFile(name, bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                   systemError, fault);
}

// systemError receives whatever code ReadWholeFile reported, whether or not the read succeeded.
ReadError ReadSearchFile(const std::string &name, TSearchFile &file, int *systemError)
{
    std::uint32_t size = 0;
    int error = 0;
    const std::unique_ptr<std::uint8_t[]> bytes =
        support::ReadWholeFile(name, size, support::kMaxWholeFile, &error);
    if (systemError)
        *systemError = error;
    // Only ENOMEM is told apart; every other read failure is CannotRead.
    if (!bytes)
        return error == ENOMEM ? ReadError::OutOfMemory : ReadError::CannotRead;
    return Decode(std::string_view(reinterpret_cast<const char *>(bytes.get()), size), file);
}

std::string ReadErrorText(ReadError error, const std::string &name, int systemError)
{
    switch (error) {
    case ReadError::None:
        return {};
    case ReadError::CannotRead:
        // A zero errno is shown as EIO, so the message never names a success as the reason.
        return name + ": cannot be read: " + std::strerror(systemError != 0 ? systemError : EIO);
    case ReadError::Foreign:
        return name + ": not a checkpoint, job or job result file";
    case ReadError::Newer:
        return name + ": written by a newer version of the program";
    case ReadError::Damaged:
        return name + ": damaged or truncated";
    case ReadError::OutOfMemory:
        return name + ": not enough memory to read it";
    }
    // Reached only for a value outside the enumerators.
    return name + ": cannot be read";
}

// Checks in order (kind, task, count, mode, limit) and reports only the first mismatch. kKinds is
// indexed by FileKind's values 1..3, and slot 0 is unused.
std::string BindingMismatch(const TSearchFile &file, FileKind expected, const TBinding &binding)
{
    static constexpr const char *kKinds[] = {"", "a checkpoint", "a job", "a job result"};
    if (file.kind != expected)
        return std::string("is ") + kKinds[static_cast<int>(file.kind)] + ", not " +
               kKinds[static_cast<int>(expected)];
    const TBinding &b = file.binding;
    // Field cells and figure count come from the task, so a difference in them is reported as
    // another task, like a hash mismatch.
    if (b.taskHash[0] != binding.taskHash[0] || b.taskHash[1] != binding.taskHash[1] ||
        b.cells != binding.cells || b.figures != binding.figures)
        return "belongs to another task (or the task file has changed)";
    if (b.count != binding.count)
        return b.count ? "was written for --count" : "was written without --count";
    if (b.mode != binding.mode)
        return "was written for --rotation " + std::to_string(b.mode);
    if (b.limit != binding.limit)
        return "was written for --limit " + std::to_string(b.limit);
    return {};
}

} // namespace searchfiles
