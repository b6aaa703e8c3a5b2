/*
 * Drives the settings section writers directly on an XMLFormat writer aimed at a temporary
 * directory. Each test opens a section, writes into it and closes it; body then reads the
 * section's file and strips the header and the closing element, so the checks see only what was
 * written. The tests cover the generator details, the general settings summary, raw settings
 * blocks, one wrapped personality line and the full personality block, with XML escaping applied
 * throughout.
 */
#include "OptionsTestSupport.h"
#include "reports/options/QuorvexSection.h"
#include "reports/options/ReportOptionsSection.h"
#include "reports/writer/XMLFormat.h"
#include "support/TestText.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
using xantest::splitLines;

class SettingsSectionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts from an empty command line; the one that needs settings installs its
        // own.
        optionstest::installCommandLine({});
        m_writer = std::make_unique<XMLFormat>(m_out.path());
    }

    // The lines between the section's opening and closing elements.
    Lines body(std::string const& file)
    {
        Lines lines = splitLines(xantest::readFile(m_out.file(file)));
        // The header takes six lines, so fewer than seven means there is neither body nor closing
        // element, and returning empty avoids reading past the end.
        EXPECT_GE(lines.size(), 7u);
        if (lines.size() < 7)
            return {};
        EXPECT_EQ(lines.back(), "</tamf:section>");
        return Lines(lines.begin() + 6, lines.end() - 1);
    }

    optiontest::ProductEnvironment m_environment{"BRIXPP"};
    xantest::TempDir m_out;
    std::unique_ptr<XMLFormat> m_writer;
};

TEST_F(SettingsSectionsTest, QuorvexInfoNamesTheProgramAndVersion)
{
    QuorvexSection::writeQuorvexSection(m_writer.get());
    EXPECT_EQ(body("quorvex_info.tamf.xml"),
              (Lines{"<tamf:h3>Program Details</tamf:h3>",
                     "<tamf:text>Created by Velmora quorvex version 1.3</tamf:text>"}));
}

TEST_F(SettingsSectionsTest, GeneralBlockIsTheSummaryEscaped)
{
    ReportOptions::RepOpt& options = ReportOptions::getOptions();
    // An empty name leaves the setting line as "Qual Mess File: " with nothing after it.
    RepOptTestAccess::setQualMessFile(options, "");
    m_writer->sectionStart("Report Settings");
    ReportOptionsSection::writeGeneralReportOptions(m_writer.get());
    m_writer->sectionEnd();
    Lines const lines = body("report_settings.tamf.xml");
    // The summary is 34 lines: verbatim markers at each end, class metrics from index 1, and the
    // report type and file at 31 and 32.
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines.front(), "<tamf:verbatim>");
    EXPECT_EQ(lines[1], "Class Metrics:");
    EXPECT_EQ(lines[2], "STDIT:Deepest level of inheritance");
    EXPECT_EQ(lines[31], "Report Type: " + options.getReportType());
    EXPECT_EQ(lines[32], "Qual Mess File: ");
    EXPECT_EQ(lines.back(), "</tamf:verbatim>");
}

TEST_F(SettingsSectionsTest, SettingsBlockWritesLinesAsTheyStand)
{
    m_writer->sectionStart("Block");
    // An empty list still writes an empty verbatim block; the second keeps the duplicate, the
    // trailing blank and the empty line, escaping <, > and &.
    ReportOptionsSection::writeSettingsBlock(m_writer.get(), {});
    ReportOptionsSection::writeSettingsBlock(m_writer.get(), {"a<b", "a<b", "x & y > z ", ""});
    m_writer->sectionEnd();
    EXPECT_EQ(body("block.tamf.xml"),
              (Lines{"<tamf:verbatim>", "</tamf:verbatim>", "<tamf:verbatim>", "a&lt;b", "a&lt;b",
                     "x &amp; y &gt; z ", "", "</tamf:verbatim>"}));
}

TEST_F(SettingsSectionsTest, PersonSettingsLineWrapsIntoVerbatimLines)
{
    m_writer->sectionStart("Wrap");
    // The 81-character text breaks after its "&", which appears escaped in the first line, and the
    // 20 b's follow a 25-blank indent.
    ReportOptionsSection::writePersonSettingsLine(
        m_writer.get(), std::string(60, 'a') + "&" + std::string(20, 'b'));
    m_writer->sectionEnd();
    EXPECT_EQ(body("wrap.tamf.xml"),
              (Lines{std::string(60, 'a') + "&amp;", std::string(25, ' ') + std::string(20, 'b')}));
}

TEST_F(SettingsSectionsTest, PersonSettingsBlockLeavesNoFileInTheOutputPath)
{
    // Before a run has set one, the output path is the current directory.
    xantest::TempDir work;
    xantest::ScopedCwd cwd(work.path());
    // Compliance Report::hide_clean is the first value, so it stays although it belongs to a
    // report group; Mine::a<b follows as a continuation with its < escaped.
    optionstest::installCommandLine({"-po", "Compliance Report::hide_clean", "-po", "Mine::a<b"});
    m_writer->sectionStart("Person");
    ReportOptionsSection::writePersonSettings(m_writer.get());
    m_writer->sectionEnd();
    Lines const lines = body("person.tamf.xml");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "<tamf:verbatim>");
    EXPECT_EQ(lines.back(), "</tamf:verbatim>");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "-prodoption              Compliance Report::hide_clean,"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(25, ' ') + "Mine::a&lt;b"),
              lines.end());
    // Whatever the block wrote to the output path must be gone again, leaving the directory empty.
    EXPECT_TRUE(optionstest::entries(work.path()).empty());
}

}  // namespace
