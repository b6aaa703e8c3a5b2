/*
 * Shared setup for the i18n tests. It installs a command line as global state with an empty bin
 * directory, points BRIXPPTEMPFILES at a directory of the test's own, counts the translation
 * temporaries there and dumps bytes as hex so that failures are readable.
 */
#include "I18nSetup.h"

#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace i18ntest {

GlobalCommandLine::GlobalCommandLine()
{
    xantest::ScopedEnv binVariable("BRIXPPBIN", m_bin.path());
    xantest::ScopedEnv noCache("NO_LANG_CACHE", "");
    U_BPtr<C_CmdArgs> const args(new C_CmdArgs("brixpp"));
    xantest::ScopedGlobalState::install(*args);
}

int countTemporaries(std::string const& directory)
{
    int count = 0;
    for (auto const& entry : std::filesystem::directory_iterator(directory)) {
        std::string const name = entry.path().filename().string();
        // A temporary is a 13-character name starting with "ktl". "ktl" plus ten characters
        // counts; "ktlx" does not.
        count += name.size() == 13 && name.rfind("ktl", 0) == 0 ? 1 : 0;
    }
    return count;
}

TemporaryArea::TemporaryArea() : m_env("BRIXPPTEMPFILES", m_temporaries.path()) {}

std::string hex(std::string const& bytes)
{
    std::string out;
    char buffer[4];
    for (unsigned char c : bytes) {
        // Each byte gives two hex digits and a space, three characters that fit the four-byte
        // buffer with the terminator.
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    return out;
}

}  // namespace i18ntest
