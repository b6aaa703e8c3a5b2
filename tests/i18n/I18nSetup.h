#pragma once

#include "support/TestFiles.h"

#include <string>

namespace i18ntest {

// Installs, once per process, the global command line of the product brixpp, which builds the
// encoding registry. Its bin directory is an empty directory; the temporary directory is read
// from BRIXPPTEMPFILES at every use, so a test points it at a directory of its own.
void installGlobalCommandLine();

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
};

std::string hex(std::string const& bytes);

}  // namespace i18ntest
