/*
 * Runs writeAppendixSections once per case, each time in a fresh working directory with tracing on
 * only around the call. It then reads back the files, person and settings section files named by
 * the case's letter, and the trace file from that directory. The section files are checked with
 * missingInOrder and each case's absent list. The trace must hold exactly three openings and two
 * settings calls, in the expected order.
 */
#include "reports/standard/AppendixSections.h"
#include "reports/standard/Trace.h"
#include "reports/writer/WriterFixture.h"

#include <string>
#include <vector>

namespace {

using writertest::WriterTest;

// Passed as writeSettings in both cases; its one text is what the settings file must show as
// <tamf:text>the settings</tamf:text> after the Report Settings heading.
void writeSettingsMark(OutputFormat* out)
{
    out->printPlainText("the settings");
}

// The texts in the order given, each after the one before; returns the first one missing.
std::string missingInOrder(std::string const& document, std::vector<std::string> const& texts)
{
    // Each search starts after the end of the previous match, so texts must appear in order and
    // without overlapping. For document "ab" and texts {"b", "a"}: "b" is found at 1, the search
    // for "a" starts at 2 and fails, so "a" is returned.
    std::size_t from = 0;
    for (std::string const& text : texts) {
        std::size_t const at = document.find(text, from);
        if (at == std::string::npos)
            return text;
        from = at + text.size();
    }
    return "";
}

struct AppendixCase {
    char const* name;
    // The letter that ends the three section titles, and so their file names.
    char const* letter;
    AppendixSections sections;
    std::vector<std::string> filesSection;
    std::vector<std::string> personSection;
    // Texts that must appear in neither the files nor the person file; the settings file is not
    // searched for them.
    std::vector<std::string> absent;
};

TEST_F(WriterTest, AppendixSectionsWriteFilesPersonalityAndSettingsUnderTheirHeadings)
{
    // Case a asks for the summary heading and the h3 personality heading, case b for neither and
    // for the h4 one. The & in /src/a&b.c must come out as &amp;.
    std::vector<AppendixCase> const cases = {
        {"summary heading and one personality heading",
         "a",
         {.filesSection = "Files A",
          .summaryHeading = true,
          .personSection = "Person A",
          .personHeading3 = "Analysis Options",
          .settingsSection = "Settings A",
          .settingsWriterName = "writeMarkA",
          .writeSettings = writeSettingsMark},
         {"<tamf:h2>Analysis Summary</tamf:h2>", "<tamf:h3>List of Analysed Files</tamf:h3>",
          "<tamf:filename>/src/a&amp;b.c</tamf:filename>",
          "<tamf:filename>/src/c.c</tamf:filename>"},
         {"<tamf:h3>Analysis Options</tamf:h3>", "<tamf:verbatim>"},
         {"<tamf:h4>"}},
        {"no summary heading, the lower personality heading only",
         "b",
         {.filesSection = "Files B",
          .summaryHeading = false,
          .personSection = "Person B",
          .personHeading4 = "Personality Options",
          .settingsSection = "Settings B",
          .settingsWriterName = "writeMarkB",
          .writeSettings = writeSettingsMark},
         {"<tamf:h3>List of Analysed Files</tamf:h3>", "<tamf:filename>/src/c.c</tamf:filename>"},
         {"<tamf:h4>Personality Options</tamf:h4>", "<tamf:verbatim>"},
         {"<tamf:h2>", "<tamf:h3>Analysis Options</tamf:h3>"}},
    };
    for (AppendixCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory per case keeps the other case's lines out of the trace file, which is
        // compared whole below.
        xantest::TempDir work;
        xantest::ScopedCwd cwd(work.path());
        do_trace().set_trace_on();
        writeAppendixSections(m_writer.get(), {"/src/a&b.c", "/src/c.c"}, c.sections);
        do_trace().set_trace_off();

        std::string const files = fileOf(std::string("files_") + c.letter + ".tamf.xml");
        std::string const person = fileOf(std::string("person_") + c.letter + ".tamf.xml");
        std::string const settings = fileOf(std::string("settings_") + c.letter + ".tamf.xml");
        EXPECT_EQ(missingInOrder(files, c.filesSection), "") << files;
        EXPECT_EQ(missingInOrder(person, c.personSection), "") << person;
        EXPECT_EQ(missingInOrder(settings, {"<tamf:h3>Report Settings</tamf:h3>",
                                            "<tamf:text>the settings</tamf:text>"}),
                  "")
            << settings;
        for (std::string const& text : c.absent)
            EXPECT_EQ((files + person).find(text), std::string::npos) << text;
        // The writer traces each section file it opens; the calls stand between them.
        auto opening = [&](char const* title) {
            return "Opening: " + m_dir.file(std::string(title) + "_" + c.letter + ".tamf.xml") +
                   "\n";
        };
        // The personality settings call must follow the person file's opening, and the case's own
        // settings writer must follow the settings file's opening.
        EXPECT_EQ(xantest::readFile(work.file("quorvex.trace")),
                  opening("files") + opening("person") +
                      "Calling ReportOptionsSection::writePersonSettings()\n" +
                      opening("settings") +
                      "Calling ReportOptionsSection::" + c.sections.settingsWriterName + "()\n");
    }
}

}  // namespace
