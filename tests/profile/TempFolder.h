/*
 * Gives each test its own folder, made with mkdtemp under the test framework's temporary directory
 * and removed with everything in it when the TempFolder goes out of scope. File builds paths
 * inside it, Entries lists what is there, and WriteBytes and ReadBytes move raw bytes to and from
 * a file.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

// A fresh folder for one test's files, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in the buffer itself, so the pattern must be a
        // writable string that ends in exactly those six characters.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "verrin-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // Owner rights come back first, so a test that left the folder at 0555 does not stop
        // remove_all; errors are ignored because a destructor must not throw.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

    // Names of everything in the folder, to spot left-over temporary files.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        // Sorted so a test can compare the names with a fixed list whatever order the directory
        // gives.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    // trunc empties an existing file first, so a shorter write leaves none of the old bytes at its
    // end.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
