/*
 * Feeds personality settings through a global command line and checks which of them parseOptions
 * takes into the report type and the qualified-message file. Each case installs its own line, then
 * builds and parses a fresh RepOpt, so only that case's words decide the result.
 */
#include "OptionsTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    char const* name;
    std::vector<std::string> personality;
    char const* reportType;
    char const* qualMessFile;
};

class ParseOptionsTest : public testing::Test {
protected:
    optiontest::ProductEnvironment environment{"BRIXPP"};
};

TEST_F(ParseOptionsTest, TakesTheTwoSettingsFromTheirGroups)
{
    // The type is read only from group wend, and the file only from the general report's group.
    // Group and setting names must match exactly, case included. The value is the rest after the
    // first '=' or blank, kept as written, so both "==Quality Report" and " =Quality Report" give
    // "=Quality Report". A later setting replaces an earlier one, and an empty value sets an empty
    // type.
    ParseCase const cases[] = {
        {"none", {}, "General Report", ""},
        {"equals", {"wend::report_type=Compliance Report"}, "Compliance Report", ""},
        {"blank", {"wend::report_type Compliance Report"}, "Compliance Report", ""},
        {"last wins",
         {"wend::report_type=Quality Report", "wend::report_type=Suppression Report"},
         "Suppression Report",
         ""},
        {"empty value", {"wend::report_type="}, "", ""},
        {"second equals stays", {"wend::report_type==Quality Report"}, "=Quality Report", ""},
        {"blank before equals", {"wend::report_type =Quality Report"}, "=Quality Report", ""},
        {"trailing blank stays", {"wend::report_type=Quality Report "}, "Quality Report ", ""},
        {"case of the value stays",
         {"wend::report_type=compliance report"},
         "compliance report",
         ""},
        {"wrong group for the type",
         {"General Report::report_type=Quality Report"},
         "General Report",
         ""},
        {"wrong group for the file", {"wend::qual_mess_file=q.txt"}, "General Report", ""},
        {"single colon", {"wend:report_type=Quality Report"}, "General Report", ""},
        {"group case", {"Wend::report_type=Quality Report"}, "General Report", ""},
        {"longer name", {"wend::report_types=Quality Report"}, "General Report", ""},
        {"name case", {"wend::Report_Type=Quality Report"}, "General Report", ""},
        {"file", {"General Report::qual_mess_file=dir/q &.txt"}, "General Report", "dir/q &.txt"},
        {"file last wins",
         {"General Report::qual_mess_file=a", "General Report::qual_mess_file b"},
         "General Report",
         "b"},
        {"both, other settings passed over",
         {"General Report::other=1", "wend::x=2", "wend::report_type=Code Review Report",
          "General Report::qual_mess_file=f"},
         "Code Review Report",
         "f"},
    };
    for (ParseCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words;
        for (std::string const& setting : c.personality) {
            // Each setting becomes a -po word followed by the setting.
            words.push_back("-po");
            words.push_back(setting);
        }
        optionstest::installCommandLine(words);
        ReportOptions::RepOpt options;
        options.parseOptions();
        EXPECT_EQ(options.getReportType(), c.reportType);
        EXPECT_EQ(options.getQualMessFile(), c.qualMessFile);
    }
}

TEST_F(ParseOptionsTest, SettingWithoutValueIsPassedOverAfterTheWarning)
{
    for (char const* bare : {"report_type", "report_type+", "report_type-"}) {
        SCOPED_TRACE(bare);
        // bare + 11 skips the eleven characters of "report_type", leaving "", "+" or "-", so the
        // file setting gets the same bare form as the type.
        optionstest::installCommandLine(
            {"-po", "wend::report_type=Quality Report", "-po", std::string("wend::") + bare, "-po",
             std::string("General Report::qual_mess_file=q"), "-po",
             std::string("General Report::qual_mess_file") + (bare + 11)});
        ReportOptions::RepOpt options;
        testing::internal::CaptureStderr();
        options.parseOptions();
        std::string const warnings = testing::internal::GetCapturedStderr();
        // The bare settings change neither value, so the earlier ones stand, and a warning about
        // value options is written to stderr.
        EXPECT_EQ(options.getReportType(), "Quality Report");
        EXPECT_EQ(options.getQualMessFile(), "q");
        EXPECT_NE(warnings.find("Value options should be"), std::string::npos) << warnings;
    }
}

}  // namespace
