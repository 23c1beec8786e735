// SPDX-License-Identifier: GPL-3.0-or-later
#include "replacing_file.h"

namespace support {
namespace {

constexpr std::size_t kBufferBytes = std::size_t(1) << 16;

} // namespace

TReplacingFile::~TReplacingFile()
{
    Abandon();
}

bool TReplacingFile::Open(const std::string &name, const WriteFault &fault)
{
    // Reopening discards any earlier unfinished replacement and clears the old error.
    Abandon();
    m_failed = false;
    m_error = 0;
    m_replacement = BeginReplacement(name, &m_error, fault);
    m_buffer.reserve(kBufferBytes);
    return m_replacement.has_value();
}

bool TReplacingFile::WriteThrough(const void *bytes, std::size_t n)
{
    // Callers check that a replacement is open before getting here. The first failure sticks, and
    // its errno is kept.
    if (!WriteReplacement(*m_replacement, bytes, n)) {
        m_failed = true;
        m_error = m_replacement->error;
    }
    return !m_failed;
}

bool TReplacingFile::Write(const void *bytes, std::size_t n)
{
    if (!m_replacement || m_failed) {
        m_failed = true;
        return false;
    }
    const char *p = static_cast<const char *>(bytes);
    // The buffer is written out before it would pass 64 KiB. For example, 60000 buffered bytes
    // plus 10000 new ones reach 70000, so the buffer is flushed first.
    if (m_buffer.size() + n > kBufferBytes && !Flush())
        return false;
    // After that flush the buffer is empty, so a large block written directly keeps the byte
    // order.
    if (n >= kBufferBytes)
        return WriteThrough(p, n);
    m_buffer.insert(m_buffer.end(), p, p + n);
    return true;
}

bool TReplacingFile::Flush()
{
    if (!m_buffer.empty() && !m_failed)
        WriteThrough(m_buffer.data(), m_buffer.size());
    // The buffer is dropped even when writing failed.
    m_buffer.clear();
    return !m_failed;
}

bool TReplacingFile::Commit()
{
    // A write that failed earlier or fails now removes the temporary file.
    if (!m_replacement || !Flush()) {
        Abandon();
        return false;
    }
    const bool committed = CommitReplacement(*m_replacement);
    if (!committed)
        m_error = m_replacement->error;
    // Resetting here keeps the destructor's Abandon from touching the renamed file.
    m_replacement.reset();
    m_buffer.clear();
    return committed;
}

void TReplacingFile::Abandon()
{
    if (m_replacement)
        AbandonReplacement(*m_replacement);
    m_replacement.reset();
    m_buffer.clear();
}

bool WriteReplacing(const std::string &name, const std::function<bool(TReplacingFile &)> &produce,
                    int *errorCode, const WriteFault &fault)
{
    TReplacingFile file;
    // Short-circuiting stops at the first step that fails. A producer that gives up without a
    // failed write leaves the error at 0.
    const bool ok = file.Open(name, fault) && produce(file) && !file.Failed() && file.Commit();
    if (errorCode)
        *errorCode = ok ? 0 : file.Error();
    // Abandon removes the temporary file if one is still open.
    if (!ok)
        file.Abandon();
    return ok;
}

} // namespace support
