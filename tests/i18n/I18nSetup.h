#pragma once

#include "support/GlobalState.h"
#include "support/TestFiles.h"

#include <string>

namespace i18ntest {

// The global command line of the product brixpp, which builds the encoding registry, installed
// for the object's lifetime; what the process kept before is back when it goes. Its bin directory
// is an empty directory, and the local-encoding caches stay open, so that tests can decide the
// encoding anew.
class GlobalCommandLine {
public:
    GlobalCommandLine();

private:
    xantest::ScopedGlobalState m_state;
    xantest::TempDir m_bin;
};

// The temporary translation files ("ktl" and ten characters) in the directory.
int countTemporaries(std::string const& directory);

// A directory for the test whose temporary files the test can count.
class TemporaryArea {
public:
    TemporaryArea();

    std::string file(std::string const& name) const { return m_dir.file(name); }
    std::string const& path() const { return m_dir.path(); }
    int temporaries() const { return countTemporaries(m_temporaries.path()); }
    std::string const& temporaryDirectory() const { return m_temporaries.path(); }

private:
    xantest::TempDir m_dir;
    xantest::TempDir m_temporaries;
    xantest::ScopedEnv m_env;
    // The temporary directory is read from BRIXPPTEMPFILES at every use.
    GlobalCommandLine m_global;
};

std::string hex(std::string const& bytes);

}  // namespace i18ntest
