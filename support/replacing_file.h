// SPDX-License-Identifier: GPL-3.0-or-later
// A file written piece by piece that replaces its target only once it is
// complete, under the rules of WriteWholeFile (replacing_write.h): the bytes go to a
// temporary file in the target's folder, which Commit flushes to the disk and
// renames over the target. Until then, and after any failure, the target keeps
// its old content (or stays absent) and the temporary file is removed.
#pragma once

#include "support/replacing_write.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace support {

class TReplacingFile
{
  public:
    TReplacingFile() = default;
    // Removes the temporary file unless Commit succeeded.
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile &) = delete;
    TReplacingFile &operator=(const TReplacingFile &) = delete;

    // Creates the temporary file for the target `name` (or opens a target that
    // is written directly); false when the target may not be replaced or no
    // temporary file can be created. `fault` fails chosen steps, for tests.
    bool Open(const std::string &name, const WriteFault &fault = {});
    // Appends bytes through a buffer; false as soon as any write has failed.
    bool Write(const void *bytes, std::size_t n);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }
    // Writes the buffered bytes and replaces the target (CommitReplacement).
    // On any failure the temporary file is gone and false returned.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Abandon();

    bool IsOpen() const { return m_replacement.has_value(); }
    bool Failed() const { return m_failed; }
    // The errno of the first step that failed since Open; 0 when none did.
    int Error() const { return m_error; }

  private:
    bool Flush();
    bool WriteThrough(const void *bytes, std::size_t n);

    std::optional<Replacement> m_replacement;
    bool m_failed = false;
    int m_error = 0;
    std::vector<char> m_buffer;
};

// Writes a whole file through a replacing file: `produce` appends the content
// and returns false to give up. errorCode, when given, receives 0 on success,
// else the errno of the step that failed (0 also when the producer gave up
// without a failed write); the caller says the failure (kCannotWriteFile).
bool WriteReplacing(const std::string &name, const std::function<bool(TReplacingFile &)> &produce,
                    int *errorCode = nullptr, const WriteFault &fault = {});

} // namespace support
