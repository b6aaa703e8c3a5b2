/*
 * Exercises Quality_ReportOptions without a command line. getMetrics turns the text of one setting
 * into metric codes added to a caller's list and sets an ignore flag. dumpSettings and
 * appendMetrics render the four lists and the two switches as text lines, and the static helpers
 * supply the words those lines use. The list getters return the stored lists by reference, so
 * getMetrics can fill an options object's own list, which the dump then shows. Parse errors are
 * printed on standard output, which the tests capture.
 */
#include "reports/quality/Quality_ReportOptions.h"
#include "support/QuorvexRun.h"

namespace {

using Lines = std::vector<U_String>;

// One getMetrics call: the list's contents before the call, the setting text, and the list, ignore
// flag and exact standard output expected afterwards.
struct ListCase {
    char const* name;
    Lines before;
    U_String value;
    Lines list;
    bool ignore;
    std::string out;
};

TEST(QualityOptions, MetricListsTakeTheTextsOfAJsonList)
{
    ListCase const cases[] = {
        {"texts in order", {}, "['STCYC','STPTH']", {"STCYC", "STPTH"}, false, ""},
        {"other elements skipped",
         {},
         "['STTPP', 3, ['STTOT'], \"STTLN\", {\"a\": 'STX'}, null, true]",
         {"STTPP", "STTLN"},
         false,
         ""},
        {"kept as written",
         {},
         "[' stcyc', 'STCYC', 'STCYC', '']",
         {" stcyc", "STCYC", "STCYC", ""},
         false,
         ""},
        {"empty list", {}, "[]", {}, true, ""},
        {"no texts", {}, "[1, 2]", {}, true, ""},
        {"single text", {}, "'STNRA'", {}, true, ""},
        {"object", {}, "{\"STNRA\": 1}", {}, true, ""},
        {"text after the list", {}, "['STCBO'] trailing ]]", {"STCBO"}, false, ""},
        {"adds to earlier settings", {"STCBO"}, "['STDIT']", {"STCBO", "STDIT"}, false, ""},
        {"empty after earlier settings", {"STCBO"}, "[]", {"STCBO"}, false, ""},
        {"empty value",
         {},
         "",
         {},
         true,
         "ERROR: option parsing: unrecognised character line:1 column: 1\n"},
        {"bare name taken as value",
         {},
         "class_metrics",
         {},
         true,
         "ERROR: option parsing: unrecognised character line:1 column: 1\n"},
        {"list cut short adds nothing",
         {},
         "['STCBO',\n 'STDIT'",
         {},
         true,
         "ERROR: option parsing: unrecognised character line:2 column: 9\n"},
        {"error after earlier settings",
         {"STCBO"},
         "[,]",
         {"STCBO"},
         false,
         "ERROR: option parsing: unrecognised character line:1 column: 2\n"},
    };
    for (ListCase const& c : cases) {
        SCOPED_TRACE(c.name);
        Quality_ReportOptions options;
        Lines list = c.before;
        // Starting the flag at the opposite of the expected value shows that getMetrics assigns it
        // on every call. In every case the flag ends true exactly when the list is empty
        // afterwards, so earlier entries keep it false even after an error.
        bool ignore = !c.ignore;
        testing::internal::CaptureStdout();
        options.getMetrics("class_metrics", c.value, list, ignore);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(list, c.list);
        EXPECT_EQ(ignore, c.ignore);
    }
}

TEST(QualityOptions, AFreshSetNamesNoMetricAndDrawsDiamonds)
{
    Quality_ReportOptions options;
    EXPECT_TRUE(options.getClassMetrics().empty());
    EXPECT_TRUE(options.getFileMetrics().empty());
    EXPECT_TRUE(options.getFuncMetrics().empty());
    EXPECT_TRUE(options.getProjMetrics().empty());
    // The ignore flags start false, so a list that was never set differs from one given empty.
    EXPECT_FALSE(options.ignoreClassMetrics());
    EXPECT_FALSE(options.ignoreFileMetrics());
    EXPECT_FALSE(options.ignoreFuncMetrics());
    EXPECT_FALSE(options.ignoreProjMetrics());
    EXPECT_FALSE(options.getShowFullName());
    // true here stands for diamond marks; the getter answers yes or no rather than returning a
    // style.
    EXPECT_TRUE(options.getBarStyle());
    // This is the group name every setting of these options is prefixed with, as in "Quality
    // Report::class_metrics".
    EXPECT_EQ(Quality_ReportOptions::OPTION_KEY, "Quality Report");
}

TEST(QualityOptions, DumpOfAFreshSetHasTenLines)
{
    Quality_ReportOptions options;
    Lines const expected{
        "Class Metrics:",    "No metrics selected", "File Metrics:",    "No metrics selected",
        "Function Metrics:", "No metrics selected", "Project Metrics:", "No metrics selected",
        "full_name: No",     "bar_style: diamond"};
    EXPECT_EQ(options.dumpSettings(), expected);
    // The second call shows that dumping leaves the options unchanged.
    EXPECT_EQ(options.dumpSettings(), expected);
}

TEST(QualityOptions, DumpDescribesEachCodeAtItsPlace)
{
    Quality_ReportOptions options;
    bool ignore = false;
    // The four lists are filled in function, class, project, file order, but the dump always lists
    // class, file, function, project. Codes are looked up exactly as written: a lower-case code, a
    // trailing blank or an empty code gives ": Unknown metric", and each repeat is listed again.
    options.getMetrics("function_metrics", "['STCYC','stcyc','STPTH','STDIT','STCYC']",
                       options.getFuncMetrics(), ignore);
    options.getMetrics("class_metrics", "['STLOP','STAKI','STMOB','STCYA','']",
                       options.getClassMetrics(), ignore);
    options.getMetrics("project_metrics", "['VDXUTOT','STCY','STCYC ','STNRA']",
                       options.getProjMetrics(), ignore);
    options.getMetrics("file_metrics", "[]", options.getFileMetrics(), ignore);
    options.setBarStyle(BarStyles::Bar);
    Lines const expected{"Class Metrics:",
                         "STLOP:Number of logical operators ",
                         "STAKI:Akiyama's Criterion. ",
                         "STMOB:Code Mobility ",
                         "STCYA:Cyclomatic comlexity across project",
                         ": Unknown metric",
                         "File Metrics:",
                         "No metrics selected",
                         "Function Metrics:",
                         "STCYC:Cyclomatic Complexity",
                         "stcyc: Unknown metric",
                         "STPTH:Estimated static path count",
                         "STDIT:Deepest level of inheritance",
                         "STCYC:Cyclomatic Complexity",
                         "Project Metrics:",
                         "VDXUTOT: Unknown metric",
                         "STCY: Unknown metric",
                         "STCYC : Unknown metric",
                         "STNRA:Number of recursions across project",
                         "full_name: No",
                         "bar_style: bar"};
    EXPECT_EQ(options.dumpSettings(), expected);
    // Unknown codes were not added to the table by the first listing.
    EXPECT_EQ(options.dumpSettings(), expected);
}

TEST(QualityOptions, AppendMetricsAddsAfterExistingLines)
{
    Quality_ReportOptions options;
    Lines lines{"kept"};
    // An empty list adds the single line "No metrics selected", and each code adds
    // "CODE:description". Both go after whatever the vector already holds.
    options.appendMetrics({}, lines);
    options.appendMetrics({"STTPP"}, lines);
    EXPECT_EQ(lines,
              (Lines{"kept", "No metrics selected", "STTPP:Total Unpreprocessed Source Lines"}));
}

TEST(QualityOptions, UsageNamesBarStyleAndFullName)
{
    Quality_ReportOptions options;
    testing::internal::CaptureStdout();
    options.showUsage();
    // The whole usage text must match the shared expected string character for character.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), xantest::qualityUsage);
}

TEST(QualityOptions, SettingTextsOfStyleAndTruth)
{
    EXPECT_EQ(Quality_ReportOptions::bar_style_image(BarStyles::Bar), "bar");
    EXPECT_EQ(Quality_ReportOptions::bar_style_image(BarStyles::Diamond), "diamond");
    // Any value other than Bar, even one outside the enumeration, prints as diamond.
    EXPECT_EQ(Quality_ReportOptions::bar_style_image(static_cast<BarStyles>(2)), "diamond");
    EXPECT_EQ(Quality_ReportOptions::yesNo(false), "No");
    EXPECT_EQ(Quality_ReportOptions::yesNo(true), "Yes");
}

}  // namespace
