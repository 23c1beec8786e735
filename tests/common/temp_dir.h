// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh temporary folder per test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

// Owns one folder for its lifetime: the constructor creates it and the destructor deletes it with
// everything inside.
class TempDir
{
  public:
    TempDir()
    {
        std::random_device rd;
        // Two random numbers in the name make a clash between tests running at once unlikely;
        // create_directories throws if the folder cannot be made.
        m_path = std::filesystem::temp_directory_path() /
                 ("plenix-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir()
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    // Copying is deleted so that two objects never remove the same folder.
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    std::string File(const std::string &name) const { return (m_path / name).string(); }
    const std::filesystem::path &path() const { return m_path; }

    std::string Write(const std::string &name, const std::vector<unsigned char> &bytes) const
    {
        const std::string full = File(name);
        std::ofstream out(full, std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return full;
    }

    static std::vector<unsigned char> Load(const std::string &name)
    {
        std::ifstream in(name, std::ios::binary);
        // istreambuf_iterator reads raw bytes and, unlike istream_iterator, keeps whitespace.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::filesystem::path m_path;
};

} // namespace testing_support
