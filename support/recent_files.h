// SPDX-License-Identifier: GPL-3.0-or-later
// The task files opened or saved last, newest first, as the "Недавние файлы"
// menu lists them: at most ten, each once, kept in the settings file between
// runs. The list decides order, duplicates and the menu's labels; whether a
// file still exists is asked by the caller.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace support {

class RecentFiles
{
  public:
    static constexpr std::size_t kMaxCount = 10;

    RecentFiles() = default;
    // A stored list: empty names and repeats are dropped, the rest kept in
    // order up to kMaxCount.
    explicit RecentFiles(const std::vector<std::string> &files);

    const std::vector<std::string> &Files() const { return m_files; }
    bool Empty() const { return m_files.empty(); }

    // The file goes to the front; an entry naming the same path moves there
    // instead of repeating, and the oldest falls off past kMaxCount.
    void Add(const std::string &file);
    // False when the file was not listed.
    bool Remove(const std::string &file);
    // Drops every entry for which `exists` says no; returns how many.
    std::size_t RemoveMissing(const std::function<bool(const std::string &)> &exists);
    void Clear() { m_files.clear(); }

  private:
    std::vector<std::string> m_files;
};

// Whether two names lead to the same path, written either way: "/a/./b.f3d"
// and "/a/b.f3d" do, and on Windows also names that differ in case or slash.
bool SamePath(const std::string &a, const std::string &b);

// The label of entry `index` (from 0) of the menu: its mnemonic digit (1 to 9,
// then 0 for the tenth), the name as given, with '&' doubled so that it shows,
// and " (нет файла)" when the file is missing.
std::string RecentMenuLabel(std::size_t index, const std::string &shownName, bool exists);

} // namespace support
