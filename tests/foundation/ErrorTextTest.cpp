#include "foundation/U_ErrorText.h"
#include "support/CauseText.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <optional>
#include <string>

namespace {

// A cause is told in the language of the locale that LANG names, the process's own locale set or
// not, as strerror tells it once a run has set its locale from LANG: a file read before that
// (a list, -via, rc or configuration file) has its cause in the language of every other. A LANG
// that names no installed locale, or none at all, gives the C locale's text.
TEST(ErrorText, TellsTheCauseInTheLanguageThatLangNamesWhetherOrNotTheLocaleIsSet)
{
    std::string const processLocale = std::setlocale(LC_ALL, nullptr);
    std::optional<std::string> const languages[] = {
        "C",          "C.UTF-8", "ja_JP.UTF-8", "ja_JP.eucJP", "ja_JP.PCK", "japanese", "ja",
        "xx_XX.none", "",        std::nullopt,
    };
    for (std::optional<std::string> const& language : languages) {
        SCOPED_TRACE(language.value_or("(unset)"));
        xantest::ScopedEnv const lang("LANG", language);
        for (int error : {EIO, ENOENT, ENOSPC, 4711}) {
            EXPECT_EQ(U_ErrorText(error),
                      xantest::causeText(error, language ? language->c_str() : nullptr));
        }
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), processLocale);
}

TEST(ErrorText, TheCLocaleTellsTheCauseInEnglish)
{
    std::optional<std::string> const languages[] = {"C", "xx_XX.none", std::nullopt};
    for (std::optional<std::string> const& language : languages) {
        SCOPED_TRACE(language.value_or("(unset)"));
        xantest::ScopedEnv const lang("LANG", language);
        EXPECT_EQ(U_ErrorText(EIO), "Input/output error");
    }
}

}  // namespace
