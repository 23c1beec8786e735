// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recent_files.h"

#include "support/paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace support {
namespace {

std::string Normal(const std::string &name)
{
    // The comparison is purely lexical: "/a/./b.f3d" becomes "/a/b.f3d", and no link is followed.
    std::string normal = FromPath(ToPath(name).lexically_normal());
#ifdef _WIN32
    // On Windows, slashes are unified and each byte is lowercased separately.
    std::replace(normal.begin(), normal.end(), '/', '\\');
    std::transform(normal.begin(), normal.end(), normal.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
#endif
    return normal;
}

} // namespace

bool SamePath(const std::string &a, const std::string &b)
{
    return Normal(a) == Normal(b);
}

RecentFiles::RecentFiles(const std::vector<std::string> &files)
{
    for (const std::string &file : files) {
        // Once ten names are kept, the rest of the stored list is ignored.
        if (m_files.size() == kMaxCount)
            break;
        const bool listed = std::any_of(m_files.begin(), m_files.end(),
                                        [&](const std::string &f) { return SamePath(f, file); });
        // An earlier spelling of the same path wins; later ones are dropped.
        if (!file.empty() && !listed)
            m_files.push_back(file);
    }
}

void RecentFiles::Add(const std::string &file)
{
    if (file.empty())
        return;
    // Any entry for the same path is removed first, so it moves to the front under the new
    // spelling instead of repeating.
    Remove(file);
    m_files.insert(m_files.begin(), file);
    // Only the newest ten stay; the last entry is cut.
    if (m_files.size() > kMaxCount)
        m_files.resize(kMaxCount);
}

bool RecentFiles::Remove(const std::string &file)
{
    // Every entry matching the path is removed, not only the first.
    const auto end = std::remove_if(m_files.begin(), m_files.end(),
                                    [&](const std::string &f) { return SamePath(f, file); });
    const bool removed = end != m_files.end();
    m_files.erase(end, m_files.end());
    return removed;
}

std::size_t RecentFiles::RemoveMissing(const std::function<bool(const std::string &)> &exists)
{
    const std::size_t before = m_files.size();
    m_files.erase(std::remove_if(m_files.begin(), m_files.end(),
                                 [&](const std::string &f) { return !exists(f); }),
                  m_files.end());
    // The count of entries dropped.
    return before - m_files.size();
}

std::string RecentMenuLabel(std::size_t index, const std::string &shownName, bool exists)
{
    std::string label;
    // Index 0 gives "&1 " and index 9 gives "&0 " because (9 + 1) % 10 is 0; index 10 and beyond
    // get no mnemonic.
    if (index < 10)
        label = std::string("&") + static_cast<char>('0' + (index + 1) % 10) + " ";
    for (const char c : shownName) {
        label += c;
        // A doubled '&' shows as itself instead of marking a mnemonic.
        if (c == '&')
            label += '&';
    }
    if (!exists)
        label += " (нет файла)";
    return label;
}

} // namespace support
