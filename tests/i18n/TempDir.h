/*
 * Gives one test a fresh directory made by mkdtemp under the system's temporary path, and removes
 * the whole tree in the destructor. Its helpers write, read and test files by name inside it.
 * Copying is deleted so that two objects can never remove the same directory.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh directory for one test, removed with everything in it when the test ends.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "i18nXXXXXX").string();
        // mkdtemp replaces the six X's in place, which is why the pattern is a writable
        // std::string passed through data().
        m_path = ::mkdtemp(pattern.data());
    }
    TempDir(TempDir const&) = delete;
    TempDir& operator=(TempDir const&) = delete;
    ~TempDir()
    {
        std::error_code ignored;
        // Owner permissions are added back first so that remove_all can descend into and delete
        // entries a test made unreadable; errors go to an ignored code since a destructor must not
        // throw.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }

    std::string path() const { return m_path.string(); }
    std::string file(std::string const& name) const { return (m_path / name).string(); }

    void write(std::string const& name, std::string const& bytes) const
    {
        // Binary mode writes the bytes as given, with no newline translation, so encoded test text
        // reaches the file unchanged.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }

    std::string read(std::string const& name) const
    {
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    bool exists(std::string const& name) const { return std::filesystem::exists(m_path / name); }

    // The number of temporary translation files ("ktl...") in the directory.
    int countTemporaries() const
    {
        int count = 0;
        for (auto const& entry : std::filesystem::directory_iterator(m_path))
            count += entry.path().filename().string().rfind("ktl", 0) == 0 ? 1 : 0;
        return count;
    }

private:
    std::filesystem::path m_path;
};
