#pragma once

#include <map>
#include <optional>
#include <string>

namespace xantest {

// The environment variable that hands the directory of every scratch directory of a test
// process on to the processes it starts (runProgram passes it on).
inline constexpr char scratchVariable[] = "XANTEST_SCRATCH";

// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(TempDir const&) = delete;
    TempDir& operator=(TempDir const&) = delete;

    std::string const& path() const { return m_path; }
    // The path of name inside the directory.
    std::string file(std::string const& name) const;

private:
    std::string m_path;
};

// Sets (or, given no value, unsets) one environment variable and restores its old state at the
// end of the scope.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> const& value);
    ~ScopedEnv();
    ScopedEnv(ScopedEnv const&) = delete;
    ScopedEnv& operator=(ScopedEnv const&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Changes the working directory for the scope.
class ScopedCwd {
public:
    explicit ScopedCwd(std::string const& directory);
    ~ScopedCwd();
    ScopedCwd(ScopedCwd const&) = delete;
    ScopedCwd& operator=(ScopedCwd const&) = delete;

private:
    std::string m_old;
};

// Whole files as bytes. writeFile makes missing parent directories; both fail the current test
// (and writeFile returns false, readFile an empty text) when the file cannot be used.
bool writeFile(std::string const& path, std::string const& content);
std::string readFile(std::string const& path);

// Every section file (".tamf.xml") of the directory, by name, with its bytes.
std::map<std::string, std::string> sectionFilesIn(std::string const& dir);

}  // namespace xantest
