/*
 * Drives Quality_ReportOptions::parseOptions from personality settings. Each case installs a
 * command line of "-po" pairs, builds a fresh options object and parses, then compares every list,
 * ignore flag and switch, and the captured standard output, with the case. Only settings named
 * exactly and prefixed "Quality Report::" are taken. A later value of a switch replaces an earlier
 * one, while a later empty list leaves an earlier list's codes in place.
 */
#include "reports/options/OptionsTestSupport.h"
#include "reports/quality/Quality_ReportOptions.h"

namespace {

using Lines = std::vector<U_String>;

// What a case expects differs from a fresh set only where it says so.
struct ParseCase {
    char const* name;
    std::vector<std::string> personality;
    Lines classMetrics = {};
    Lines funcMetrics = {};
    Lines fileMetrics = {};
    Lines projMetrics = {};
    bool ignoreClass = false;
    bool ignoreFunc = false;
    bool ignoreFile = false;
    bool ignoreProj = false;
    bool fullName = false;
    // diamonds mirrors getBarStyle, which is true for diamond marks.
    bool diamonds = true;
    std::string out = {};
};

class QualityParseTest : public testing::Test {
protected:
    // Held by the fixture so it stays in place through every case of a test.
    optiontest::ProductEnvironment environment{"BRIXPP"};
};

TEST_F(QualityParseTest, ReadsTheSettingsOfItsGroup)
{
    std::string const po = "-po";
    // A blank may stand in for '='. A single quoted text is not a list and switches its kind off.
    // Only exactly "bar" selects bars, so "Bar" after it, or "bar " with a trailing blank, means
    // diamonds. A trailing '+' sets a boolean and '-' clears it. A misspelt name, the group in
    // lower case or another group's key is passed over with no output.
    ParseCase const cases[] = {
        {.name = "none", .personality = {}},
        {.name = "empty class list",
         .personality = {po, "Quality Report::class_metrics=[]"},
         .ignoreClass = true},
        {.name = "function list",
         .personality = {po, "Quality Report::function_metrics=['STCYC','STPTH']"},
         .funcMetrics = {"STCYC", "STPTH"}},
        {.name = "blank before the value, four lists",
         .personality = {po, "Quality Report::file_metrics ['STTPP']", po,
                         "Quality Report::project_metrics='STNRA'", po,
                         "Quality Report::class_metrics=['STCBO']", po,
                         "Quality Report::class_metrics=[]"},
         .classMetrics = {"STCBO"},
         .fileMetrics = {"STTPP"},
         .ignoreProj = true},
        {.name = "empty value",
         .personality = {po, "Quality Report::class_metrics="},
         .ignoreClass = true,
         .out = "ERROR: option parsing: unrecognised character line:1 column: 1\n"},
        {.name = "bar", .personality = {po, "Quality Report::bar_style=bar"}, .diamonds = false},
        {.name = "other spellings of bar",
         .personality = {po, "Quality Report::bar_style=bar", po, "Quality Report::bar_style=Bar"}},
        {.name = "bar with a trailing blank",
         .personality = {po, "Quality Report::bar_style=bar "}},
        {.name = "full name", .personality = {po, "Quality Report::full_name"}, .fullName = true},
        {.name = "full name plus",
         .personality = {po, "Quality Report::full_name+"},
         .fullName = true},
        {.name = "last full name wins",
         .personality = {po, "Quality Report::full_name", po, "Quality Report::full_name-"}},
        {.name = "unknown names and groups",
         .personality = {po, "Quality Report::class_metric=['STCBO']", po,
                         "quality report::full_name", po,
                         "Code Review Report::class_metrics=['STCBO']"}},
    };
    for (ParseCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // The command line is installed before the options are built, since parseOptions takes no
        // arguments and works from it.
        optionstest::installCommandLine(c.personality);
        Quality_ReportOptions options;
        testing::internal::CaptureStdout();
        options.parseOptions();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(options.getClassMetrics(), c.classMetrics);
        EXPECT_EQ(options.getFuncMetrics(), c.funcMetrics);
        EXPECT_EQ(options.getFileMetrics(), c.fileMetrics);
        EXPECT_EQ(options.getProjMetrics(), c.projMetrics);
        EXPECT_EQ(options.ignoreClassMetrics(), c.ignoreClass);
        EXPECT_EQ(options.ignoreFuncMetrics(), c.ignoreFunc);
        EXPECT_EQ(options.ignoreFileMetrics(), c.ignoreFile);
        EXPECT_EQ(options.ignoreProjMetrics(), c.ignoreProj);
        EXPECT_EQ(options.getShowFullName(), c.fullName);
        EXPECT_EQ(options.getBarStyle(), c.diamonds);
    }
}

TEST_F(QualityParseTest, SettingsOfTheWrongFormWarnAndGoOn)
{
    // Each setting has the wrong form for its kind: a list without a value, a boolean with a
    // value, and a value option with a sign.
    optionstest::installCommandLine({"-po", "Quality Report::class_metrics", "-po",
                                     "Quality Report::full_name=no", "-po",
                                     "Quality Report::bar_style-"});
    Quality_ReportOptions options;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    options.parseOptions();
    std::string const err = testing::internal::GetCapturedStderr();
    // The bare list name stands as its own value, which is no JSON.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: option parsing: unrecognised character line:1 column: 1\n");
    // Each wrong form prints its own warning on standard error; only the opening words of each
    // warning are matched.
    EXPECT_NE(err.find("Value options should be"), std::string::npos);
    EXPECT_NE(err.find("Boolean options should be"), std::string::npos);
    // The bare list name fails as JSON and switches class metrics off. full_name=no still turns
    // full names on, and bar_style- leaves diamonds.
    EXPECT_TRUE(options.ignoreClassMetrics());
    EXPECT_TRUE(options.getShowFullName());
    EXPECT_TRUE(options.getBarStyle());
}

TEST_F(QualityParseTest, DumpOfTheWorkedExample)
{
    optionstest::installCommandLine({"-po",
                                     "Quality Report::function_metrics=['STCYC','stcyc','STPTH']",
                                     "-po", "Quality Report::full_name"});
    Quality_ReportOptions options;
    // Parsed first, so the dump shows the lists as parsed, with the unknown lower-case code kept.
    options.parseOptions();
    EXPECT_EQ(
        options.dumpSettings(),
        (Lines{"Class Metrics:", "No metrics selected", "File Metrics:", "No metrics selected",
               "Function Metrics:", "STCYC:Cyclomatic Complexity", "stcyc: Unknown metric",
               "STPTH:Estimated static path count", "Project Metrics:", "No metrics selected",
               "full_name: Yes", "bar_style: diamond"}));
}

}  // namespace
