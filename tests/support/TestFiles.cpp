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

// Removes the directory with everything in it. Tests may leave directories without permissions
// behind; nothing here throws, as destructors call it.
void removeTree(std::string const& path)
{
    std::error_code ignored;
    try {
        for (auto const& entry : fs::recursive_directory_iterator(path, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    } catch (fs::filesystem_error const&) {
    }
    fs::remove_all(path, ignored);
}

// Every scratch directory of a test process, and of the processes it starts, lies in one
// directory, which the process that made it removes at its end. The children of death tests, the
// runs of a test executable as its own child and the unprivileged children end without their
// fixtures' destructors, and what they made would stay: hundreds of directories a suite.
class ScratchRoot {
public:
    ScratchRoot()
    {
        char const* const inherited = std::getenv(xantest::scratchVariable);
        std::error_code error;
        if (inherited != nullptr && fs::is_directory(inherited, error)) {
            m_path = inherited;
            return;
        }
        fs::path base = fs::temp_directory_path(error);
        if (error)
            base = "/tmp";
        std::string pattern = (base / "xantest-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            m_path = base.string();
            return;
        }
        m_path = pattern;
        m_owner = ::getpid();
        // Open to every user as the temporary directory it stands for: an unprivileged child makes
        // its scratch directories here too.
        fs::permissions(m_path, fs::perms::all | fs::perms::sticky_bit, error);
        ::setenv(xantest::scratchVariable, m_path.c_str(), 1);
    }
    ~ScratchRoot()
    {
        // A forked child that ends through exit must leave the directory to its maker.
        if (m_owner == ::getpid())
            removeTree(m_path);
    }
    ScratchRoot(ScratchRoot const&) = delete;
    ScratchRoot& operator=(ScratchRoot const&) = delete;

    std::string const& path() const { return m_path; }

private:
    std::string m_path;
    pid_t m_owner = 0;
};

ScratchRoot const& scratchRoot()
{
    static ScratchRoot const root;
    return root;
}

// Made before any test runs: tests point TMPDIR anywhere, even at unusable places, and their own
// scratch space must not follow it.
[[maybe_unused]] ScratchRoot const& madeBeforeTheTests = scratchRoot();

}  // namespace

namespace xantest {

TempDir::TempDir()
{
    std::string pattern = scratchRoot().path() + "/xantest-XXXXXX";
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
    if (!m_path.empty())
        removeTree(m_path);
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
