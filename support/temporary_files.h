// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary files that a save writes next to its target (replacing_write.h): their
// names, which tell the machine and the process that wrote them, and the removal
// of those that a killed writer left behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace support {

// ".plenix-TTTTTTTT-PID-RRRRRRRR.tmp": the host's tag and the random part in
// eight lowercase hexadecimal digits, the process id in decimal. Short whatever
// the target's name, since a long name leaves no room for a suffix.
std::string TemporaryFileName(std::uint32_t hostTag, std::int64_t pid, std::uint32_t random);
// A fresh name for a temporary file of this process on this machine.
std::string NewTemporaryFileName();

// The tag of this machine in the names: a hash of its host name. In a folder
// that several machines share, a writer never takes another machine's process
// ids for its own.
std::uint32_t HostTag();

// Removes from the folder the temporary files that no writer owns any more:
// regular files named by this scheme with this machine's tag whose process has
// ended, and regular files of the previous scheme (".plenix-" and twelve
// hexadecimal digits, ".tmp") last changed more than a day ago. Files of running
// processes (this one included), of other machines, and anything else are left
// alone. Failures are ignored and errno is kept. Nothing to do on Windows.
void RemoveStaleTemporaries(const std::filesystem::path &folder);

} // namespace support
