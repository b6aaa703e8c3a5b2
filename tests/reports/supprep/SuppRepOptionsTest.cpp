/*
 * Checks how SuppRep_ReportOptions reads its top_ten flag and its details level from -po settings
 * prefixed "Suppression Report::", what it warns on stderr, how dumpSettings words each level and
 * what showUsage prints. Each case installs a command line, and parseOptions then reads it into a
 * fresh object. The flag passed to parseOptions says whether a user message file is in use, which
 * moves the default details level.
 */
#include "reports/options/OptionsTestSupport.h"
#include "reports/options/ReportOptionsSection.h"
#include "reports/supprep/SuppRep_ReportOptions.h"
#include "support/QuorvexRun.h"

namespace {

class SuppRepOptionsTest : public testing::Test {
protected:
    optiontest::ProductEnvironment environment{"BRIXPP"};
};

// Levels read as 1 for none, 2 for message and 3 for group, with a default of 2, or 3 with a user
// message file. Names and values are case-sensitive, so capital Message, Top_Ten and Details leave
// the default. A later recognised value replaces an earlier one, as both then message ends at 2.
TEST_F(SuppRepOptionsTest, ReadsTopTenAndDetailsWithTheUserMessageFileDefault)
{
    std::string const po = "-po";
    std::string const g = "Suppression Report::";
    struct Case {
        char const* name;
        std::vector<std::string> words;
        bool userMessFile;
        bool topTen;
        int details;
        // What the reading layer warns about; none when null.
        char const* warning = nullptr;
    } const cases[] = {
        {"nothing", {}, false, false, 2},
        {"nothing, user message file", {}, true, false, 3},
        {"none with a user message file", {po, g + "details=none"}, true, false, 1},
        {"capital Message", {po, g + "details=Message"}, false, false, 2},
        {"capital Message, user message file", {po, g + "details=Message"}, true, false, 3},
        {"group then unknown", {po, g + "details=group", po, g + "details=all"}, false, false, 3},
        {"both then message", {po, g + "details=both", po, g + "details=message"}, true, false, 2},
        {"blank before the value", {po, g + "details message"}, true, false, 2},
        {"empty value", {po, g + "details="}, false, false, 2},
        {"bare top ten", {po, g + "top_ten"}, false, true, 2},
        {"top ten plus then minus", {po, g + "top_ten+", po, g + "top_ten-"}, false, false, 2},
        {"other spellings",
         {po, g + "Top_Ten", po, g + "topten", po, g + "Details=group"},
         false,
         false,
         2},
        {"other group",
         {po, "Quality Report::top_ten", po, "Suppression::details=group"},
         false,
         false,
         2},
        // The whole setting is the value: no level is named that way.
        {"details alone",
         {po, g + "details=group", po, g + "details"},
         false,
         false,
         3,
         "Value options should be"},
        // A boolean with a value is true.
        {"top ten with a value",
         {po, g + "top_ten=no"},
         false,
         true,
         2,
         "Boolean options should be"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Installs this case's words as the command line before a new options object reads them.
        optionstest::installCommandLine(c.words);
        SuppRep_ReportOptions options;
        // Only parseOptions runs under capture, so err holds just its warnings.
        testing::internal::CaptureStderr();
        options.parseOptions(c.userMessFile);
        std::string const err = testing::internal::GetCapturedStderr();
        if (c.warning == nullptr)
            EXPECT_EQ(err, "");
        else
            EXPECT_NE(err.find(c.warning), std::string::npos) << err;
        EXPECT_EQ(options.getTopTen(), c.topTen);
        EXPECT_EQ(options.getDetails(), c.details);
    }
}

TEST_F(SuppRepOptionsTest, DumpsTwoLinesForEveryLevel)
{
    SuppRep_ReportOptions options;
    // Before any parse, the details level dumps as Not set, unlike the 2 that a parse of no words
    // gives.
    EXPECT_EQ(options.dumpSettings(),
              (std::vector<U_String>{"top_ten: No", "Suppression details section: Not set"}));
    std::string const g = "Suppression Report::";
    struct Case {
        char const* value;
        char const* text;
    } const cases[] = {
        {"none", "Omitted"},
        {"message", "Suppressions by message"},
        {"group", "Suppressions by group"},
        {"both", "Suppressions by message and by group"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.value);
        optionstest::installCommandLine({"-po", g + "top_ten", "-po", g + "details=" + c.value});
        SuppRep_ReportOptions parsed;
        parsed.parseOptions(false);
        EXPECT_EQ(parsed.dumpSettings(),
                  (std::vector<U_String>{"top_ten: Yes",
                                         U_String("Suppression details section: ") + c.text}));
    }
    EXPECT_EQ(SuppRep_ReportOptions::yesNo(false), "No");
    // The key equals the prefix the cases put before each setting name.
    EXPECT_EQ(SuppRep_ReportOptions::OPTION_KEY, "Suppression Report");
}

TEST_F(SuppRepOptionsTest, ShowsItsUsageOnStandardOutput)
{
    SuppRep_ReportOptions options;
    testing::internal::CaptureStdout();
    options.showUsage();
    // The same expected text closes the -help output checked in the run tests.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), xantest::suppRepUsage);
}

}  // namespace
