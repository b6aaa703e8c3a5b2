#include "I18nSetup.h"

#include "foundation/U_BPtr.h"
#include "frame/C_CmdArgs.h"

#include <gtest/gtest.h>

#include <iconv.h>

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
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        out += buffer;
    }
    return out;
}

std::string iconvText(std::string const& text, char const* to, char const* from)
{
    iconv_t const cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string in = text;
    std::string out(16 * text.size() + 16, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    std::size_t const done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0)
        return {};
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace i18ntest
