#include "TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Taken once, before any test runs: tests point TMPDIR anywhere, even at unusable places, and
// their own scratch space must not follow it.
fs::path const scratchBase = [] {
    std::error_code error;
    fs::path const base = fs::temp_directory_path(error);
    return error ? fs::path("/tmp") : base;
}();

}  // namespace

namespace xantest {

TempDir::TempDir()
{
    std::string pattern = (scratchBase / "xantest-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary directory from " << pattern;
        return;
    }
    m_path = pattern;
    // Open to every user, so that a test can look at it from an unprivileged child process.
    std::error_code ignored;
    fs::permissions(m_path,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    ignored);
}

TempDir::~TempDir()
{
    if (m_path.empty()) {
        return;
    }
    std::error_code ignored;
    // Tests may leave directories without permissions behind; a destructor must not throw.
    try {
        for (auto const& entry : fs::recursive_directory_iterator(m_path, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    } catch (fs::filesystem_error const&) {
    }
    fs::remove_all(m_path, ignored);
}

std::string TempDir::file(std::string const& name) const
{
    return m_path + "/" + name;
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> const& value)
    : m_name(std::move(name))
{
    if (char const* old = std::getenv(m_name.c_str())) {
        m_old = old;
    }
    if (value) {
        ::setenv(m_name.c_str(), value->c_str(), 1);
    } else {
        ::unsetenv(m_name.c_str());
    }
}

ScopedEnv::~ScopedEnv()
{
    if (m_old) {
        ::setenv(m_name.c_str(), m_old->c_str(), 1);
    } else {
        ::unsetenv(m_name.c_str());
    }
}

ScopedCwd::ScopedCwd(std::string const& directory)
{
    std::unique_ptr<char, decltype(&std::free)> const old(::getcwd(nullptr, 0), &std::free);
    if (old) {
        m_old = old.get();
    }
    if (::chdir(directory.c_str()) != 0) {
        ADD_FAILURE() << "cannot change to " << directory;
    }
}

ScopedCwd::~ScopedCwd()
{
    if (!m_old.empty() && ::chdir(m_old.c_str()) != 0) {
        ADD_FAILURE() << "cannot change back to " << m_old;
    }
}

bool writeFile(std::string const& path, std::string const& content)
{
    std::error_code ignored;
    auto const parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ignored);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
        ADD_FAILURE() << "cannot write " << path;
        return false;
    }
    return true;
}

std::string readFile(std::string const& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return std::string();
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> sectionFilesIn(std::string const& dir)
{
    std::map<std::string, std::string> found;
    for (fs::directory_entry const& entry : fs::directory_iterator(dir)) {
        std::string const name = entry.path().filename().string();
        if (name.size() > 9 && name.compare(name.size() - 9, 9, ".tamf.xml") == 0)
            found[name] = readFile(entry.path().string());
    }
    return found;
}

}  // namespace xantest
