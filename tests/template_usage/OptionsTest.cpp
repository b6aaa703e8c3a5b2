/*
 * Tests the options of the template usage report. It checks how RepOpt picks its report type from
 * settings applied in order, that the report's options object is shared, and the two XML sections
 * written for the report's settings and for the program that made it.
 */
#include "TemplateTestSupport.h"
#include "support/TestFiles.h"
#include "template_usage/ReportOptions.h"
#include "template_usage/ReportOptionsSection.h"
#include "template_usage/TessamorSection.h"
#include "template_usage/XMLFormat.h"

#include <gtest/gtest.h>

using tessamor::ReportOptions;

namespace {

TEST(ReportOptionsTest, TakesTheLastReportTypeGivenWithAValue)
{
    struct Case {
        std::vector<std::pair<char const*, char const*>> settings;
        char const* type;
        bool templateUsage;
    };
    // Only the exact value "Template Usage Report" sets the flag; other casing or a trailing space
    // is kept as the type, but without the flag. A nullptr value leaves the earlier type in place.
    // A misspelt or capitalised setting name changes nothing, so "General Report" stays. An empty
    // value is taken as given.
    Case const cases[] = {
        {{}, "General Report", false},
        {{{"report_type", "Template Usage Report"}}, "Template Usage Report", true},
        {{{"report_type", "Template Usage Report"}, {"report_type", "General Report"}},
         "General Report",
         false},
        {{{"report_type", "template usage report"}}, "template usage report", false},
        {{{"report_type", "Template Usage Report "}}, "Template Usage Report ", false},
        {{{"report_type", "Template Usage Report"}, {"report_type", nullptr}},
         "Template Usage Report",
         true},
        {{{"report_typ", "Template Usage Report"}, {"Report_type", "x"}}, "General Report", false},
        {{{"report_type", ""}}, "", false},
    };
    for (Case const& c : cases) {
        ReportOptions::RepOpt options;
        for (auto const& [name, value] : c.settings)
            options.applySetting(name, value);
        EXPECT_EQ(options.getReportType(), c.type);
        EXPECT_EQ(options.getIsTemplate_Usage_ReportType(), c.templateUsage);
        EXPECT_EQ(options.getIsNonSpecificReportType(), !c.templateUsage);
        // Whatever the type, dumpSettings gives one line for it and nothing else.
        EXPECT_EQ(options.dumpSettings(),
                  std::vector<U_String>{"Report Type: " + std::string(c.type)});
    }
}

TEST(ReportOptionsTest, TheTemplateUsageReportHasNoSettingsOfItsOwn)
{
    testing::internal::CaptureStdout();
    ReportOptions::template_usage_getOptions().showUsage();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Template Usage Report has no specific parameters.\n");
    EXPECT_TRUE(ReportOptions::template_usage_getOptions().dumpSettings().empty());
    // Both calls give the same address, so every caller shares one options object.
    EXPECT_EQ(&ReportOptions::template_usage_getOptions(),
              &ReportOptions::template_usage_getOptions());
}

TEST(ReportSectionsTest, WritesTheSettingsBlockAndTheGeneratorDetails)
{
    tutest::installProduct();
    xantest::TempDir out;
    tessamor::XMLFormat writer(out.path());
    // The section titled "Template Usage Report Settings" lands in
    // template_usage_report_settings.tamf.xml. The files are read only after writeEnd.
    writer.sectionStart("Template Usage Report Settings");
    tessamor::ReportOptionsSection::writeTemplate_Usage_ReportOptions(&writer);
    writer.sectionEnd();
    tessamor::TessamorSection::writeTessamorSection(&writer);
    writer.writeEnd();
    std::string const settings =
        xantest::readFile(out.file("template_usage_report_settings.tamf.xml"));
    std::string const info = xantest::readFile(out.file("tessamor_info.tamf.xml"));
    EXPECT_EQ(tutest::xmlProblem(settings), "");
    EXPECT_EQ(tutest::xmlProblem(info), "");
    std::vector<std::string> lines = tutest::splitLines(settings);
    // The first six lines are skipped, so each file must have at least six. After them, the
    // settings file holds an empty verbatim block, and the info file holds a heading and the
    // generator's name and version; each then closes its section.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 6, lines.end()),
              (std::vector<std::string>{"<tamf:verbatim>", "</tamf:verbatim>", "</tamf:section>"}));
    lines = tutest::splitLines(info);
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + 6, lines.end()),
        (std::vector<std::string>{"<tamf:h3>Program Details</tamf:h3>",
                                  "<tamf:text>Created by Velmora tessamor version 1.0</tamf:text>",
                                  "</tamf:section>"}));
}

}  // namespace
