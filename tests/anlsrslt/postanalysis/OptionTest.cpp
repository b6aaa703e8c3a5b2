/*
 * Tests how post-analysis options are stored and read. Option::addOption splits "key::setting"
 * text into a multimap keyed by the interned key, and settingsOf reads a key's settings back in
 * insertion order. The P_getOption* functions take one setting apart into its name, value and
 * truth, and warn on stderr when the form does not fit the question asked. The command-line cache
 * is built once per process, so that test runs in a fresh process.
 */
#include "ReaderTestSupport.h"

#include "P_UniqueStr.h"
#include "postanalysis/Option.h"

namespace {

// Settings of one key in stored order, looked up by the interned key.
std::vector<std::string> settingsOf(P_OptionCont const& cache, char const* key)
{
    std::vector<std::string> out;
    auto const [first, last] = cache.equal_range(P_createUniqueStr(key));
    for (auto it = first; it != last; ++it) {
        out.push_back(P_getOptionData(cache, it));
    }
    return out;
}

TEST(OptionTest, SplitsKeyAndSettingAtTheFirstDoubleColon)
{
    P_OptionCont cache;
    // Only the first "::" splits, so "A::B" stays whole in the setting. Texts without "::", and
    // one with nothing after it, add no entry, which leaves four entries in all.
    for (char const* text :
         {"Compliance Report::hide_clean", "wend::report_type=A::B", "::empty key",
          "skipped::", "single:colon", "nothing", "Compliance Report::second"}) {
        Option::addOption(cache, text);
    }
    EXPECT_EQ(settingsOf(cache, "Compliance Report"),
              (std::vector<std::string>{"hide_clean", "second"}));
    EXPECT_EQ(settingsOf(cache, "wend"), std::vector<std::string>{"report_type=A::B"});
    EXPECT_EQ(settingsOf(cache, ""), std::vector<std::string>{"empty key"});
    EXPECT_EQ(cache.size(), 4u);
}

struct SettingCase {
    char const* setting;
    char const* name;
    char const* value;  // null: a value-syntax warning, the whole text as value
    bool truth;
    // Whether asking for truth writes the boolean-form warning.
    bool truthWarns;
};

TEST(OptionTest, NamesValuesAndTruthOfEachSettingForm)
{
    // The name ends at the first '=', blank, '+' or '-'. The value starts after one '=' or blank,
    // so "report_type =x" gives "=x". Truth follows the first sign after the name, so "a-+" is
    // false and "a+-" true. A value form counts as true, with a warning.
    std::vector<SettingCase> const cases{
        {"hide_clean", "hide_clean", nullptr, true, false},
        {"hide_clean+", "hide_clean", nullptr, true, false},
        {"hide_clean-", "hide_clean", nullptr, false, false},
        {"report_type=Compliance Report", "report_type", "Compliance Report", true, true},
        {"report_type Compliance Report", "report_type", "Compliance Report", true, true},
        {"report_type=", "report_type", "", true, true},
        {"report_type =x", "report_type", "=x", true, true},
        {"v=a+b-c d=e", "v", "a+b-c d=e", true, true},
        {"top-ten", "top", nullptr, false, false},
        {"a-+", "a", nullptr, false, false},
        {"a+-", "a", nullptr, true, false},
        {"=x", "", "x", true, true},
    };
    for (SettingCase const& row : cases) {
        SCOPED_TRACE(row.setting);
        // Settings are passed as interned strings, and the bare-name check below compares
        // pointers.
        char const* const setting = P_createUniqueStr(row.setting);
        EXPECT_STREQ(P_getOptionName(setting), row.name);
        ::testing::internal::CaptureStderr();
        char const* const value = P_getOptionValue(setting);
        std::string const valueWarning = ::testing::internal::GetCapturedStderr();
        if (row.value) {
            EXPECT_STREQ(value, row.value);
            EXPECT_EQ(valueWarning, "");
        } else {
            // Without a value form, the setting itself is returned, as the same pointer.
            EXPECT_EQ(value, setting);
            EXPECT_NE(valueWarning.find("! \"Value options should be:  option[ |=].*\""),
                      std::string::npos);
        }
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(P_isOptionTrue(setting), row.truth);
        std::string const truthWarning = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(truthWarning.find("! \"Boolean options should be:  option[+|-]+\"") !=
                      std::string::npos,
                  row.truthWarns);
    }
    char const* const bare = P_createUniqueStr("plain_name");
    // A setting with no separator gives back its own pointer as the name.
    EXPECT_EQ(P_getOptionName(bare), bare);
}

TEST(OptionTest, CacheComesFromTheCommandLineOnce)
{
    readertest::expectInFreshProcess(
        {},
        [] {
            // The first call to P_getOptionCont builds the cache from this command line.
            readertest::installCommandLine(
                {"-po", "Quality Report::bar_style=bar", "-po", "Quality Report::other"});
            EXPECT_EQ(settingsOf(P_getOptionCont(), "Quality Report"),
                      (std::vector<std::string>{"bar_style=bar", "other"}));
            // A later command line leaves the cache that was already built unchanged.
            readertest::installCommandLine({"-po", "Quality Report::changed"});
            EXPECT_EQ(settingsOf(P_getOptionCont(), "Quality Report").size(), 2u);
        },
        "");
}

}  // namespace
